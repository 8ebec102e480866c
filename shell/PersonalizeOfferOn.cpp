#include "shell/PersonalizeOfferOn.h"

#include "engine/ui/Button.h"
#include "shell/ButtonPair.h"
#include "shell/PersonalizeChoice.h"

namespace tessivo {

void PersonalizeOfferOn::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_on, [this] { OnPersonalizeOn(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButton(); });
    PersonalizeChoice::Links(m_connections, *this, m_privacy, m_terms);
}

void PersonalizeOfferOn::OnDisable() { m_connections.Clear(); }

void PersonalizeOfferOn::OnPersonalizeOn()
{
    ButtonPair::Press(*this, "PersonalizeOn", [this] { PersonalizeOn(); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay);
}

void PersonalizeOfferOn::OnCloseButton()
{
    ButtonPair::Press(*this, "OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay);
}

void PersonalizeOfferOn::PersonalizeOn()
{
    PersonalizeChoice::Write(true, { .store = true, .cloud = true, .adsReRead = true });
    PersonalizeChoice::Close(Owner().Name());
}

const PropertyTable& PersonalizeOfferOn::Properties()
{
    using P = PropertyOf<PersonalizeOfferOn>;
    static const PropertyTable table {
        P::Path("turnOn", &PersonalizeOfferOn::m_on),
        P::Path("closeButton", &PersonalizeOfferOn::m_close),
        P::Path("privacyPolicy", &PersonalizeOfferOn::m_privacy),
        P::Path("termsOfService", &PersonalizeOfferOn::m_terms),
    };
    return table;
}

} // namespace tessivo
