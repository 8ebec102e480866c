#include "shell/PersonalizeOfferOffConfirmation.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/ButtonPair.h"
#include "shell/PersonalizeChoice.h"
#include "shell/StackManager.h"

namespace tessivo {

void PersonalizeOfferOffConfirmation::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_agree, [this] { OnAgree(); });
    ButtonPair::Bind(m_connections, *this, m_goBack, [this] { OnGoBack(); });
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] { return nlohmann::json { { "IsGoback", IsGoback }, { "opener", opener } }; });
}

void PersonalizeOfferOffConfirmation::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
}

void PersonalizeOfferOffConfirmation::OnAgree() { ButtonPair::Press(*this, "Agree", [this] { Agree(); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay); }

void PersonalizeOfferOffConfirmation::OnGoBack() { ButtonPair::Press(*this, "GoBack", [this] { GoBack(); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay); }

void PersonalizeOfferOffConfirmation::Agree()
{
    Locator::Get<Settings>().Set(setting::PersonalizeOfferAcceptSet, 1);
    IsGoback = false;
    PersonalizeChoice::Write(false, { .store = true, .cloud = true, .adsReRead = true });
    const std::string below = opener;
    PersonalizeChoice::Close(Owner().Name());
    if (!below.empty())
        PersonalizeChoice::Close(below);
}

void PersonalizeOfferOffConfirmation::GoBack() { PersonalizeChoice::Close(Owner().Name()); }

const PropertyTable& PersonalizeOfferOffConfirmation::Properties()
{
    using P = PropertyOf<PersonalizeOfferOffConfirmation>;
    static const PropertyTable table {
        P::Path("agree", &PersonalizeOfferOffConfirmation::m_agree),
        P::Path("goBack", &PersonalizeOfferOffConfirmation::m_goBack),
    };
    return table;
}

} // namespace tessivo
