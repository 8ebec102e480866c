/*
 * Runs the question screen through two named actions, which the button handlers start by name.
 * Accepting finishes everything here: setting, services, consent record, closing and game launch.
 * Declining writes no choice yet; it opens the confirmation and hands over this screen's name, so
 * that an agree there can close both. The description is put together from localised lines at the
 * start and again on a language change.
 */
#include "shell/PersonalizeOfferAccept.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "services/SDKInitializer.h"
#include "services/StoredGDPRController.h"
#include "shell/InputController.h"
#include "shell/MainMenu.h"
#include "shell/PersonalizeChoice.h"
#include "shell/PersonalizeOfferOffConfirmation.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "wsa/SpotAdController.h"

namespace tessivo {

PersonalizeOfferAccept::PersonalizeOfferAccept()
{
    Action("Accept", [this] { Accept(); });
    Action("Thanks", [this] { Thanks(); });
    ReportState([this] {
        const Text* text = Description.Get(Owner());
        return nlohmann::json { { "IfUserInput", IfUserInput }, { "description", text ? text->GetText() : std::string() } };
    });
}

void PersonalizeOfferAccept::OnEnable()
{
    ScreenBase::OnEnable();
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { ShowDescription(); });
}

void PersonalizeOfferAccept::Start() { ShowDescription(); }

void PersonalizeOfferAccept::ShowDescription()
{
    Text* text = Description.Get(Owner());
    const LocaleManager* locale = LocaleManager::Instance();
    if (!text || !locale)
        return;
    std::string joined;
    // The line break goes in only once there is text before it, so "A" and "B" give "A\nB" and an
    // empty first line leaves no blank line at the top.
    for (const char* id : { "txtRewardsAdsDesc_1", "txtRewardsAdsDesc_2", "txtRewardsAdsDesc_3", "txtRewardsAdsDesc_4" })
        joined += (joined.empty() ? "" : "\n") + locale->GetTextFromID(id);
    text->SetText(joined);
}

void PersonalizeOfferAccept::OnDisable()
{
    // The spot ad load and the input block hang on the screen going away, not on the answer given.
    ScreenBase::OnDisable();
    if (SpotAdController* spotAds = SpotAdController::instance())
        spotAds->LoadSpotAd();
    if (InputController* input = InputController::Instance())
        input->DisableInputForDelay(PersonalizeChoice::kBlock);
}

void PersonalizeOfferAccept::Accept()
{
    // Set here and in the confirmation's Agree but not in Thanks, so going back from the
    // confirmation does not count as an answer.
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
    // Lifts the back-key veto before the confirmation opens, so it stays lifted when the player
    // returns from there.
    IfUserInput = true;
    if (auto* confirm = PersonalizeChoice::Open<PersonalizeOfferOffConfirmation>(PersonalizeOfferOffConfirmation::kScreen))
        confirm->opener = Owner().Name();
}

const PropertyTable& PersonalizeOfferAccept::Properties()
{
    using P = PropertyOf<PersonalizeOfferAccept>;
    static const PropertyTable table {
        P::Path("Description", &PersonalizeOfferAccept::Description),
    };
    return table;
}

} // namespace tessivo
