/*
 * Lays out the consent panel when it is enabled and turns a tap on accept into an ordered chain:
 * store the consent, open the services, close the screen, start a game. The child objects are
 * links looked up under the owner at the moment of use, and each use tolerates a missing one, so a
 * reduced layout still works. OnEnable and OnDisable are a pair: the button handlers and the state
 * dump made by the first both hold this object and are released by the second.
 */
#include "shell/NewGdprPopup.h"

#include "ads/AdController.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "platform/driver/DumpRegistry.h"
#include "services/SDKInitializer.h"
#include "services/StoredGDPRController.h"
#include "shell/ButtonPair.h"
#include "shell/GDPR_BG.h"
#include "shell/InputController.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"
#include "wsa/SpotAdController.h"

namespace tessivo {

namespace {
void Show(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void PlaceAt(GameObject* object, Vec2 at)
{
    if (object)
        RectOf(*object).SetAnchoredPosition(at);
}

// A missing object gives a JSON null, which a reader of the dump can tell apart from a real size
// such as [548, 520].
nlohmann::json SizeOf(GameObject* object)
{
    if (!object)
        return nullptr;
    const Vec2 size = RectOf(*object).Size();
    return { size.x, size.y };
}
} // namespace

void NewGdprPopup::OnEnable()
{
    Place();
    // The description is filled 0.1 s after enabling; a dump taken before that shows whatever text
    // the label already held.
    Invoke("GDPRDescText", 0.1, [this] { GDPRDescText(); });
    // Binds only when both the object and its Button exist. The handler is kept in m_connections,
    // so OnDisable can drop it; otherwise each further enabling would add another handler and one
    // tap would run the action several times.
    auto bind = [this](Link<GameObject>& link, std::function<void()> pressed) {
        if (GameObject* object = link.Get(Owner()))
            if (Button* button = object->GetComponent<Button>())
                m_connections.Add(button->OnClick, std::move(pressed));
    };
    bind(btnAccept, [this] { OnAcceptButton(); });
    bind(comBtnTerms, [this] { OnTermsAndPolicy(); });
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] {
        auto shown = [this](Link<GameObject>& link) {
            GameObject* object = link.Get(Owner());
            // Active in the hierarchy, not just by its own flag: a button under a hidden parent
            // counts as not shown.
            return object && object->ActiveInHierarchy();
        };
        const Text* desc = txtGDPRPolicyIOS.Get(Owner());
        const GDPR_BG* backdrop = Owner().GetComponentInChildren<GDPR_BG>(true);
        // "accepting" looks for a pending call named "Accept", the same name OnAcceptButton gives
        // to ButtonPair::Press, so the two strings must change together.
        return nlohmann::json {
            { "description", desc ? desc->GetText() : std::string() },
            { "privacyPolicy", shown(btnPrivacyPolicy) },
            { "termsOfServices", shown(btnTermsOfServices) },
            { "termsAndPolicy", shown(comBtnTerms) },
            { "personalizeAds", shown(btnPersonalizeAds) },
            { "panel", SizeOf(bg.Get(Owner())) },
            { "backdrop", SizeOf(backdrop ? &backdrop->Owner() : nullptr) },
            { "accepting", IsInvoking("Accept") },
        };
    });
}

void NewGdprPopup::OnDisable()
{
    m_connections.Clear();
    // The dump's function captures this object, so it must be gone before the popup can be freed.
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
}

void NewGdprPopup::Place()
{
    // The combined terms button and the two separate links exclude each other: the first is
    // hidden, the others are shown 100 to the left and right of their anchor. Visibility is set on
    // every enabling, so a change made while the screen was open does not last.
    Show(comBtnTerms.Get(Owner()), false);
    Show(btnPersonalizeAds.Get(Owner()), false);
    Show(btnPrivacyPolicy.Get(Owner()), true);
    Show(btnTermsOfServices.Get(Owner()), true);
    PlaceAt(btnPrivacyPolicy.Get(Owner()), { -100, -200 });
    PlaceAt(btnTermsOfServices.Get(Owner()), { 100, -200 });
    PlaceAt(btnAccept.Get(Owner()), { 0, 130 });
    if (Text* desc = txtGDPRPolicyIOS.Get(Owner()))
        PlaceAt(&desc->Owner(), { 0, 50 });
    if (GameObject* panel = bg.Get(Owner()))
        RectOf(*panel).SetSizeDelta({ 548, 520 });
}

void NewGdprPopup::GDPRDescText() { LocalizationExtention::setTextWithID(txtGDPRPolicyIOS.Get(Owner()), "txtGDPRUpdateDesc"); }

void NewGdprPopup::OnAcceptButton() { ButtonPair::Press(*this, "Accept", [this] { Accept(); }, 1.0f, ButtonPair::Sound::Tap, 1.0f); }

void NewGdprPopup::Accept()
{
    // Consent, its time, the policy version and the answer to the personalised-ads offer go to the stored
    // settings in one write, so a kill cannot leave consent stored without its time; then the services may start.
    if (StoredGDPRController* consent = StoredGDPRController::Instance())
        consent->RecordAcceptance(true);
    else
        Locator::Get<Settings>().Set(setting::GDPRPopup, 1);
    if (SDKInitializer* gate = SDKInitializer::Instance())
        gate->InitializeSDKs();
    // This closes whichever screen is on top without naming it, so it has to run before the game
    // is launched, while the popup is still the top one.
    ButtonPair::CloseTop();
    if (MainMenu* menu = MainMenu::Instance())
        menu->OnGameLaunchClassicMode();
    if (SpotAdController* spotAds = SpotAdController::instance())
        spotAds->LoadSpotAd();
    if (InputController* input = InputController::Instance())
        input->DisableInputForDelay(0.5f);
    // Comes after the acceptance was recorded above, so the ad controller does not work from the
    // state before the answer.
    if (AdController* ads = Locator::Find<AdController>())
        ads->SetPersonalizeStatus();
}

void NewGdprPopup::OnTermsAndPolicy()
{
    ButtonPair::Press(*this, "TermsAndPolicy", [this] { TermsAndPolicy(); }, 0.5f, ButtonPair::Sound::Tap, 1.0f);
}

void NewGdprPopup::TermsAndPolicy()
{
    // The ads consent controller's own options are preferred when it exists and reports a privacy
    // button; in every other case the game's own screen is opened instead.
    if (auto* consent = Locator::Find<GoogleMobileAdsConsentController>(); consent && consent->privacyButton())
        consent->OpenPrivacyOptions();
    else if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("PersonalizeOfferTermsAndPolicy", false, true);
}

const PropertyTable& NewGdprPopup::Properties()
{
    using P = PropertyOf<NewGdprPopup>;
    using N = NewGdprPopup;
    // Built at the first call and shared by every popup, which works because it holds member
    // pointers and no object's address.
    static const PropertyTable table {
        P::Path("bg", &N::bg),
        P::Path("txtGDPRPolicyIOS", &N::txtGDPRPolicyIOS),
        P::Path("btnAccept", &N::btnAccept),
        P::Path("btnPrivacyPolicy", &N::btnPrivacyPolicy),
        P::Path("btnTermsOfServices", &N::btnTermsOfServices),
        P::Path("comBtnTerms", &N::comBtnTerms),
        P::Path("btnPersonalizeAds", &N::btnPersonalizeAds),
    };
    return table;
}

} // namespace tessivo
