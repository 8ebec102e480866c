#include "shell/PersonalizeOfferOff.h"

#include "engine/ui/Button.h"
#include "shell/ButtonPair.h"
#include "shell/PersonalizeChoice.h"
#include "shell/PersonalizeOfferOffConfirmation.h"

namespace tessivo {

void PersonalizeOfferOff::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_off, [this] { OnOffButtonClick(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButonClick(); });
    PersonalizeChoice::Links(m_connections, *this, m_privacy, m_terms);
}

void PersonalizeOfferOff::OnDisable() { m_connections.Clear(); }

void PersonalizeOfferOff::OnOffButtonClick()
{
    ButtonPair::Press(*this, "OnOffClick", [this] { OnOffClick(); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay);
}

void PersonalizeOfferOff::OnCloseButonClick()
{
    ButtonPair::Press(*this, "onClick", [this] { PersonalizeChoice::Close(Owner().Name()); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Close, 0.75f);
}

void PersonalizeOfferOff::OnOffClick()
{
    if (auto* confirm = PersonalizeChoice::Open<PersonalizeOfferOffConfirmation>(PersonalizeOfferOffConfirmation::kScreen))
        confirm->opener = Owner().Name();
}

const PropertyTable& PersonalizeOfferOff::Properties()
{
    using P = PropertyOf<PersonalizeOfferOff>;
    static const PropertyTable table {
        P::Path("turnOff", &PersonalizeOfferOff::m_off),
        P::Path("closeButton", &PersonalizeOfferOff::m_close),
        P::Path("privacyPolicy", &PersonalizeOfferOff::m_privacy),
        P::Path("termsOfService", &PersonalizeOfferOff::m_terms),
    };
    return table;
}

} // namespace tessivo
