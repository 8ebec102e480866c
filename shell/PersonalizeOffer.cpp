/*
 * Runs the screens on which a player allows or refuses personalised ads. The choice is written
 * through PersonalizeChoice::Write, whose steps switch storing, the cloud row and the ads' re-read
 * separately. Allowing is written by the screen itself, while refusing first opens a confirmation
 * on top, which writes the refusal and then closes itself and the screen below. That order
 * matters, since Close acts only on the top screen. Button presses wait a short delay before their
 * action runs.
 */
#include "shell/PersonalizeOffer.h"

#include "ads/AdController.h"
#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "locale/LocaleManager.h"
#include "online/AWSManager.h"
#include "platform/driver/DumpRegistry.h"
#include "services/SDKInitializer.h"
#include "services/StoredGDPRController.h"
#include "shell/ButtonPair.h"
#include "shell/GDPRPopup.h"
#include "shell/InputController.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "wsa/SpotAdController.h"

namespace tessivo {

namespace {
constexpr float kBlock = 0.5f;
constexpr float kDelay = 0.3f;

// Null means no stack, no screen spawned, or a screen without a T; in the last case the screen is
// open all the same. Callers test the result before they hand anything over.
template <typename T>
T* Open(const std::string& name)
{
    StackManager* stack = StackManager::Instance();
    GameObject* screen = stack ? stack->SpawnUIScreen(name, false, true) : nullptr;
    return screen ? screen->GetComponent<T>() : nullptr;
}

// The lambdas keep a reference to the screen, so the connections passed in must be cleared before
// it goes. The callers pass their own m_connections and clear them in OnDisable.
void Links(Connections& connections, Component& screen, Link<Button>& privacy, Link<Button>& terms)
{
    ButtonPair::Bind(connections, screen, privacy, [&screen] { PersonalizeChoice::OpenPolicy(screen, "privacy"); });
    ButtonPair::Bind(connections, screen, terms, [&screen] { PersonalizeChoice::OpenPolicy(screen, "terms"); });
}

// The stored consent record takes precedence; the GDPR controller is asked only when there is no
// such record.
bool Status()
{
    const StoredGDPRController* consent = StoredGDPRController::Instance();
    return consent ? consent->UserGDPR_Data.ads_personalized_status : Locator::Get<GDPRController>().AdsPersonalizedStatus();
}
} // namespace

void PersonalizeChoice::Write(bool on, Steps steps)
{
    StoredGDPRController* consent = StoredGDPRController::Instance();
    // Without a record none of the steps run, so neither the cloud nor the ads hear of a choice
    // that was not kept.
    if (!consent) {
        Log::Warning("personalised ads: no consent record to write the choice into");
        return;
    }
    // Changes the record in memory whatever the steps are. It has to be first, as the later steps
    // work from the record.
    consent->WritePersonalizedChoice(on);
    if (steps.store)
        consent->SetGDPR_Data();
    const auto& d = consent->UserGDPR_Data;
    // Sends the three values as the record now holds them, time stamp included, rather than the
    // argument. Without a cloud manager the step is skipped.
    if (steps.cloud)
        if (AWSManager* cloud = AWSManager::Instance())
            cloud->UpdatePersonalizeData({ d.ads_personalized_modified, d.ads_personalized_status, d.ads_personalized_timeStamp });
    // Last, so the ads read the choice after it has been written and, if asked for, stored.
    if (steps.adsReRead)
        if (AdController* ads = Locator::Find<AdController>())
            ads->SetPersonalizeStatus();
}

void PersonalizeChoice::Close(const std::string& screenName)
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    // A back press goes to whichever screen is on top, so without this check a late or repeated
    // call would close a different screen.
    if (stack->PeekScreenName() != screenName) {
        Log::Info("personalised ads: ", screenName, " is not on top (", stack->PeekScreenName(), "); left open");
        return;
    }
    stack->OnBackButtonPressed(true);
}

void PersonalizeChoice::OpenPolicy(Component& screen, const std::string& part)
{
    // The part is captured by value because the action runs later, when the caller's string may be
    // gone.
    ButtonPair::Press(screen, "OpenPolicy", [part] { Locator::Get<AppServices>().OpenURL(GDPRPopup::PolicyPage(part)); }, kDelay);
}

// --- "PersonalizeOfferAccept" ---

void PersonalizeOfferAccept::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_accept, [this] { OnAccept(); });
    ButtonPair::Bind(m_connections, *this, m_thanks, [this] { OnThanks(); });
    // The description is put together in code, so a change of language has to build it again.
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
    // The line break goes in front of a text only when something is already there. Texts A, B, C
    // and D give four lines; if A is empty the result starts with B, but an empty C leaves a blank
    // line between B and D.
    for (const char* id : { "txtRewardsAdsDesc_1", "txtRewardsAdsDesc_2", "txtRewardsAdsDesc_3", "txtRewardsAdsDesc_4" })
        joined += (joined.empty() ? "" : "\n") + locale->GetTextFromID(id);
    text->SetText(joined);
}

void PersonalizeOfferAccept::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
    // Tied to disabling rather than to a button, so the spot ad is loaded whichever way the screen
    // goes.
    if (SpotAdController* spotAds = SpotAdController::instance())
        spotAds->LoadSpotAd();
    // Holds input for half a second, so a quick second tap does not land on the screen that comes
    // into view.
    if (InputController* input = InputController::Instance())
        input->DisableInputForDelay(kBlock);
}

void PersonalizeOfferAccept::OnAccept() { ButtonPair::Press(*this, "Accept", [this] { Accept(); }, kBlock, ButtonPair::Sound::Tap, kDelay); }

void PersonalizeOfferAccept::OnThanks() { ButtonPair::Press(*this, "Thanks", [this] { Thanks(); }, kBlock, ButtonPair::Sound::Tap, kDelay); }

void PersonalizeOfferAccept::Accept()
{
    // Written here and in the confirmation's Agree, but not in Thanks, so going back from the
    // confirmation leaves the setting as it was.
    Locator::Get<Settings>().Set(setting::PersonalizeOfferAcceptSet, 1);
    if (SDKInitializer* gate = SDKInitializer::Instance())
        gate->InitializeSDKs();
    IfUserInput = true;
    // Stored as well, so the answer survives a restart; the cloud row learns it at the next sync.
    PersonalizeChoice::Write(true, { .store = true, .cloud = false, .adsReRead = false });
    // Done before the launch, while this screen is still on top; if the launch put another screen
    // above it, Close would leave it open.
    PersonalizeChoice::Close(Owner().Name());
    if (MainMenu* menu = MainMenu::Instance())
        menu->OnGameLaunchClassicMode();
}

void PersonalizeOfferAccept::Thanks()
{
    // Records that the player pressed something; the refusal itself is not written until the
    // confirmation is agreed to.
    IfUserInput = true;
    // The name is handed over once the screen has been spawned, so the confirmation cannot count
    // on it in OnEnable. Agree uses it to close this screen too.
    if (auto* confirm = Open<PersonalizeOfferOffConfirmation>(PersonalizeOfferOffConfirmation::kScreen))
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

// --- "PersonalizeOfferOffConfiration" ---

void PersonalizeOfferOffConfirmation::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_agree, [this] { OnAgree(); });
    ButtonPair::Bind(m_connections, *this, m_goBack, [this] { OnGoBack(); });
    // The values are read when the dump is taken, so an opener set after this point still appears.
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] { return nlohmann::json { { "IsGoback", IsGoback }, { "opener", opener } }; });
}

void PersonalizeOfferOffConfirmation::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
}

void PersonalizeOfferOffConfirmation::OnAgree() { ButtonPair::Press(*this, "Agree", [this] { Agree(); }, kBlock, ButtonPair::Sound::Tap, kDelay); }

void PersonalizeOfferOffConfirmation::OnGoBack() { ButtonPair::Press(*this, "GoBack", [this] { GoBack(); }, kBlock, ButtonPair::Sound::Tap, kDelay); }

void PersonalizeOfferOffConfirmation::Agree()
{
    Locator::Get<Settings>().Set(setting::PersonalizeOfferAcceptSet, 1);
    IsGoback = false;
    // Runs all three steps, so the refusal is stored, sent to the cloud and read by the ads
    // straight away.
    PersonalizeChoice::Write(false, { .store = true, .cloud = true, .adsReRead = true });
    // Copied first, because closing this screen may destroy it and the member with it.
    const std::string below = opener;
    // The confirmation has to go before its opener, which is not on top until then. With no
    // opener, only the confirmation closes.
    PersonalizeChoice::Close(Owner().Name());
    if (!below.empty())
        PersonalizeChoice::Close(below);
}

// Writes nothing, so the choice stands and the opener is back on top.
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

// --- "PersonalizeOfferOn" and "PersonalizeOfferOff" ---

void PersonalizeOfferOn::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_on, [this] { OnPersonalizeOn(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButton(); });
    // Shares this screen's connections, so OnDisable releases the policy links along with the
    // buttons.
    Links(m_connections, *this, m_privacy, m_terms);
}

void PersonalizeOfferOn::OnDisable() { m_connections.Clear(); }

void PersonalizeOfferOn::OnPersonalizeOn()
{
    ButtonPair::Press(*this, "PersonalizeOn", [this] { PersonalizeOn(); }, kBlock, ButtonPair::Sound::Tap, kDelay);
}

void PersonalizeOfferOn::OnCloseButton()
{
    ButtonPair::Press(*this, "OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); }, kBlock, ButtonPair::Sound::Tap, kDelay);
}

void PersonalizeOfferOn::PersonalizeOn()
{
    // Allowing needs no confirmation. Unlike Accept, this sends the cloud row at once and has the
    // ads read the choice again.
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

void PersonalizeOfferOff::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_off, [this] { OnOffButtonClick(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButonClick(); });
    Links(m_connections, *this, m_privacy, m_terms);
}

void PersonalizeOfferOff::OnDisable() { m_connections.Clear(); }

void PersonalizeOfferOff::OnOffButtonClick()
{
    ButtonPair::Press(*this, "OnOffClick", [this] { OnOffClick(); }, kBlock, ButtonPair::Sound::Tap, kDelay);
}

void PersonalizeOfferOff::OnCloseButonClick()
{
    ButtonPair::Press(*this, "onClick", [this] { PersonalizeChoice::Close(Owner().Name()); }, kBlock, ButtonPair::Sound::Close, 0.75f);
}

void PersonalizeOfferOff::OnOffClick()
{
    // Nothing is written yet. With the opener's name the confirmation can close this screen after
    // Agree; after GoBack it stays open.
    if (auto* confirm = Open<PersonalizeOfferOffConfirmation>(PersonalizeOfferOffConfirmation::kScreen))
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

// --- "PersonalizeOfferTermsAndPolicy" ---

void PersonalizeOfferTermsAndPolicy::OnEnable()
{
    // Read once for both toggles, so they start as opposites.
    const bool on = Status();
    Toggle* yes = PersonalizeOn.Get(Owner());
    Toggle* no = Personalizeoff.Get(Owner());
    // The toggles are set without notifying and before the handlers are connected, so showing the
    // present choice is not taken for a new one by the player.
    if (yes)
        yes->SetIsOnWithoutNotify(on);
    if (no)
        no->SetIsOnWithoutNotify(!on);
    // The new value is ignored here; the handler reads the toggle itself and compares it with the
    // stored choice.
    if (yes)
        m_connections.Add(yes->OnValueChanged, [this](bool) { OnPersonalizeAccept(); });
    if (no)
        m_connections.Add(no->OnValueChanged, [this](bool) { OnDeniedPersonalize(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonClick(); });
    Links(m_connections, *this, m_privacy, m_terms);
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] {
        const Toggle* yes = PersonalizeOn.Get(Owner());
        const Toggle* no = Personalizeoff.Get(Owner());
        return nlohmann::json { { "PersonalizeOn", yes && yes->IsOn() }, { "Personalizeoff", no && no->IsOn() } };
    });
}

void PersonalizeOfferTermsAndPolicy::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
}

void PersonalizeOfferTermsAndPolicy::OnPersonalizeAccept()
{
    const Toggle* yes = PersonalizeOn.Get(Owner());
    // One tap may change both toggles and so run both handlers; this one goes on only if its own
    // toggle is on and the choice is still off. With the choice off, switching yes on writes it;
    // with the choice already on, nothing happens.
    if (!yes || !yes->IsOn() || Status())
        return;
    // Stored and read by the ads; the cloud row learns it at the next sync (the consent may not be given yet).
    PersonalizeChoice::Write(true, { .store = true, .cloud = false, .adsReRead = true });
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    PersonalizeChoice::Close(Owner().Name());
}

void PersonalizeOfferTermsAndPolicy::OnDeniedPersonalize()
{
    const Toggle* no = Personalizeoff.Get(Owner());
    // The mirror of the test in OnPersonalizeAccept: only a change from on to off asks for
    // confirmation.
    if (!no || !no->IsOn() || !Status())
        return;
    // Input is held for as long as the confirmation takes to open, so the toggles cannot be tapped
    // again in the meantime.
    if (InputController* input = InputController::Instance())
        input->DisableInputForDelay(kDelay);
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    Invoke("DeniedPersonalizeInvoke", kDelay, [this] { DeniedPersonalizeInvoke(); });
}

void PersonalizeOfferTermsAndPolicy::DeniedPersonalizeInvoke()
{
    // The confirmation gets the screen itself and not just its name, because it has to call
    // OnBackFromConfirmation when the player does not agree.
    if (auto* confirm = Open<TermsAndPolicyConfirmation>(TermsAndPolicyConfirmation::kScreen))
        confirm->TermsAndPolicyObj = this;
}

// Puts the toggles back to on. Fixed values are enough: the confirmation is opened only while the
// choice is on, and nothing has been written since. No notice is sent, so the handlers do not run
// again.
void PersonalizeOfferTermsAndPolicy::OnBackFromConfirmation()
{
    if (Toggle* yes = PersonalizeOn.Get(Owner()))
        yes->SetIsOnWithoutNotify(true);
    if (Toggle* no = Personalizeoff.Get(Owner()))
        no->SetIsOnWithoutNotify(false);
}

void PersonalizeOfferTermsAndPolicy::OnCloseButtonClick()
{
    ButtonPair::Press(*this, "OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); }, kBlock, ButtonPair::Sound::Tap, kDelay);
}

const PropertyTable& PersonalizeOfferTermsAndPolicy::Properties()
{
    using P = PropertyOf<PersonalizeOfferTermsAndPolicy>;
    using T = PersonalizeOfferTermsAndPolicy;
    static const PropertyTable table {
        P::Path("PersonalizeOn", &T::PersonalizeOn),
        P::Path("Personalizeoff", &T::Personalizeoff),
        P::Path("closeButton", &T::m_close),
        P::Path("privacyPolicy", &T::m_privacy),
        P::Path("termsOfService", &T::m_terms),
    };
    return table;
}

// --- "PersonalizeOfferTemsPolicyConfirmation" ---

void TermsAndPolicyConfirmation::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_agree, [this] { OnAgree(); });
    ButtonPair::Bind(m_connections, *this, m_goBack, [this] { OnGoBack(); });
}

void TermsAndPolicyConfirmation::OnDisable()
{
    m_connections.Clear();
    // Checked on disabling and not in GoBack, so leaving by the back key restores the toggles as
    // well. The terms screen may have gone by then, hence the test.
    if (!OnAgreeClick)
        if (PersonalizeOfferTermsAndPolicy* terms = TermsAndPolicyObj.Get())
            terms->OnBackFromConfirmation(); // not confirmed: the toggles show the choice as it stands
}

void TermsAndPolicyConfirmation::OnAgree() { ButtonPair::Press(*this, "Agree", [this] { Agree(); }, kBlock, ButtonPair::Sound::Tap, kDelay); }

void TermsAndPolicyConfirmation::OnGoBack() { ButtonPair::Press(*this, "GoBack", [this] { GoBack(); }, kBlock, ButtonPair::Sound::Tap, kDelay); }

void TermsAndPolicyConfirmation::Agree()
{
    // Uses the same steps as OnPersonalizeAccept, so the cloud row is not sent from here either.
    PersonalizeChoice::Write(false, { .store = true, .cloud = false, .adsReRead = true });
    // Has to be set before Close: OnDisable would otherwise take this for a refusal to confirm and
    // turn the toggles back to on.
    OnAgreeClick = true;
    // From the top down: the terms screen can be closed only once the confirmation above it has
    // gone.
    PersonalizeChoice::Close(Owner().Name());
    PersonalizeChoice::Close(PersonalizeOfferTermsAndPolicy::kScreen);
}

// The toggles are not touched here; OnDisable restores them as the screen goes.
void TermsAndPolicyConfirmation::GoBack() { PersonalizeChoice::Close(Owner().Name()); }

const PropertyTable& TermsAndPolicyConfirmation::Properties()
{
    using P = PropertyOf<TermsAndPolicyConfirmation>;
    static const PropertyTable table {
        P::Path("agree", &TermsAndPolicyConfirmation::m_agree),
        P::Path("goBack", &TermsAndPolicyConfirmation::m_goBack),
    };
    return table;
}

} // namespace tessivo
