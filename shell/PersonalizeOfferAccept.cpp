#include "shell/PersonalizeOfferAccept.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "platform/driver/DumpRegistry.h"
#include "services/SDKInitializer.h"
#include "services/StoredGDPRController.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/MainMenu.h"
#include "shell/PersonalizeChoice.h"
#include "shell/PersonalizeOfferOffConfirmation.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "wsa/SpotAdController.h"

namespace tessivo {

void PersonalizeOfferAccept::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_accept, [this] { OnAccept(); });
    ButtonPair::Bind(m_connections, *this, m_thanks, [this] { OnThanks(); });
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { ShowDescription(); });
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] {
        const Text* text = Description.Get(Owner());
        return nlohmann::json { { "IfUserInput", IfUserInput }, { "description", text ? text->GetText() : std::string() } };
    });
}

void PersonalizeOfferAccept::Start() { ShowDescription(); }

void PersonalizeOfferAccept::ShowDescription()
{
    Text* text = Description.Get(Owner());
    const LocaleManager* locale = LocaleManager::Instance();
    if (!text || !locale)
        return;
    std::string joined;
    for (const char* id : { "txtRewardsAdsDesc_1", "txtRewardsAdsDesc_2", "txtRewardsAdsDesc_3", "txtRewardsAdsDesc_4" })
        joined += (joined.empty() ? "" : "\n") + locale->GetTextFromID(id);
    text->SetText(joined);
}

void PersonalizeOfferAccept::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
    if (SpotAdController* spotAds = SpotAdController::instance())
        spotAds->LoadSpotAd();
    if (InputController* input = InputController::Instance())
        input->DisableInputForDelay(PersonalizeChoice::kBlock);
}

void PersonalizeOfferAccept::OnAccept() { ButtonPair::Press(*this, "Accept", [this] { Accept(); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay); }

void PersonalizeOfferAccept::OnThanks() { ButtonPair::Press(*this, "Thanks", [this] { Thanks(); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay); }

void PersonalizeOfferAccept::Accept()
{
    Locator::Get<Settings>().Set(setting::PersonalizeOfferAcceptSet, 1);
    if (SDKInitializer* gate = SDKInitializer::Instance())
        gate->InitializeSDKs();
    IfUserInput = true;
    // Stored as well, so the answer survives a restart; the cloud row learns it at the next sync.
    PersonalizeChoice::Write(true, { .store = true, .cloud = false, .adsReRead = false });
    PersonalizeChoice::Close(Owner().Name());
    if (MainMenu* menu = MainMenu::Instance())
        menu->OnGameLaunchClassicMode();
}

void PersonalizeOfferAccept::Thanks()
{
    IfUserInput = true;
    if (auto* confirm = PersonalizeChoice::Open<PersonalizeOfferOffConfirmation>(PersonalizeOfferOffConfirmation::kScreen))
        confirm->opener = Owner().Name();
}

const PropertyTable& PersonalizeOfferAccept::Properties()
{
    using P = PropertyOf<PersonalizeOfferAccept>;
    static const PropertyTable table {
        P::Path("Description", &PersonalizeOfferAccept::Description),
        P::Path("accept", &PersonalizeOfferAccept::m_accept),
        P::Path("thanks", &PersonalizeOfferAccept::m_thanks),
    };
    return table;
}

} // namespace tessivo
