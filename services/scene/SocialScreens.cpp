/*
 * Implements the login prompt, reward popups, sync wait, logout question and game-services panel
 * as components that wire their own buttons. Those with buttons bind them in OnEnable and clear
 * m_connections in OnDisable, so handlers live only while the screen is enabled. A tap reaches a
 * method ending in ButtonPressed, which hands the action to ButtonPair::Press or tests the input
 * gate itself. The login prompt and the reward popups continue the flow from OnDisable, not from
 * their buttons. Services are looked up at each use, and those fetched through Find may be absent.
 */
#include "services/scene/SocialScreens.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/Locale_FormattedText.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"
#include "platform/driver/DumpRegistry.h"
#include "services/links/ConnectivityLink.h"
#include "services/FacebookManager.h"
#include "services/GPGS_Achievement.h"
#include "services/GameServices.h"
#include "services/RemoteConfig.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {

// The coin amount as text. Get's result is used without a test, so RemoteConfig must be registered
// before a popup with a reward opens.
std::string LoginReward() { return std::to_string(Locator::Get<RemoteConfig>().remoteConfigData().fb_login_reward); }

bool Online()
{
    auto* link = Locator::Find<ConnectivityLink>();
    return link && link->IsInternetAvailable();
}

void OpenScreen(const std::string& name)
{
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(name, false, true);
}

// Holds input back for a moment so that a second tap can't follow at once; without an input
// controller it does nothing.
void BlockInput(float seconds)
{
    if (InputController* gate = InputController::Instance())
        gate->DisableInputForDelay(seconds);
}

// What follows either reward popup: the wait for the account's sync, unless it is over.
void AfterRewardPopup()
{
    // There is no test here whether the sync is over: the link decides that, and with no link the
    // flow ends.
    if (SocialSyncLink* sync = Locator::Find<SocialSyncLink>())
        sync->FacebookLoginPopUp();
}

} // namespace

// The login prompt

void LoginToFacebookPopup::OnEnable()
{
    // Bound on each enable and matched by the Clear in OnDisable; without that, re-enabling would
    // add a second handler and one tap would act twice.
    ButtonPair::Bind(m_connections, *this, btnConnect, [this] { OnConnectButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, btnNoThanks, [this] { OnNoThanksButtonPressed(); });
    LocalizationExtention::setText(txtCoins.Get(Owner()), LoginReward());
    const LocaleManager* locale = LocaleManager::Instance();
    const Locale* current = locale ? locale->GetCurrentLocale() : nullptr;
    const bool english = !current || current->languageLocale == "EN";
    if (GameObject* icon = coinIcon.Get(Owner()))
        icon->SetActive(english);
    if (Locale_FormattedText* reward = txtReward.Get(Owner())) {
        // Longer words elsewhere: the reward line takes the icon's room too.
        if (!english) {
            if (auto* rect = reward->Owner().GetComponent<RectTransform>()) {
                rect->SetSizeDelta({ 255, 48 });
                rect->SetAnchoredPosition({ 0, -20 });
            }
            if (auto* text = reward->Owner().GetComponent<Text>())
                text->SetAlignment(TextAnchor::MiddleCenter);
        }
        LocalizationExtention::setTextWithkey(reward, "txtAndGet", LoginReward(), "###");
    }
}

void LoginToFacebookPopup::OnDisable()
{
    m_connections.Clear();
    // Hangs on the disable rather than on a button, so connect and no thanks both reach it.
    if (MainMenu* menu = MainMenu::Instance())
        menu->CheckForOtherPopups();
}

void LoginToFacebookPopup::OnConnectButtonPressed() { ButtonPair::Press(*this, "OnConnectButton", [this] { OnConnectButton(); }); }

void LoginToFacebookPopup::OnConnectButton()
{
    if (!Online()) {
        OpenScreen("ConnectionLostPopup");
        return;
    }
    Locator::Get<FacebookManager>().Login();
    ButtonPair::CloseTop();
}

void LoginToFacebookPopup::OnNoThanksButtonPressed() { ButtonPair::Press(*this, "OnNoThanksButton", [this] { OnNoThanksButton(); }); }

void LoginToFacebookPopup::OnNoThanksButton() { ButtonPair::CloseTop(); }

const PropertyTable& LoginToFacebookPopup::Properties()
{
    using P = PropertyOf<LoginToFacebookPopup>;
    // The static table is built on the first call and shared by all instances; the member pointers
    // let it serve each one.
    static const PropertyTable table {
        P::Path("txtCoins", &LoginToFacebookPopup::txtCoins),     P::Path("txtReward", &LoginToFacebookPopup::txtReward),
        P::Path("coinIcon", &LoginToFacebookPopup::coinIcon),     P::Path("btnConnect", &LoginToFacebookPopup::btnConnect),
        P::Path("btnNoThanks", &LoginToFacebookPopup::btnNoThanks),
    };
    return table;
}

// The login reward

void FacebookCollectCoin::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, btnConfirm, [this] { OnConfirmButtonPressed(); });
    LocalizationExtention::setTextWithkey(txtSuccess.Get(Owner()), "txtYouGotFreeCoins", LoginReward(), "###");
    // A reward of 250 shows as "+ 250".
    LocalizationExtention::setText(txtAmount.Get(Owner()), "+ " + LoginReward());
    if (GameObject* coins = coinAnimation.Get(Owner()))
        coins->SetActive(false);
    Invoke("ShowCoins", 0.5, [this] {
        if (GameObject* coins = coinAnimation.Get(Owner()))
            coins->SetActive(true);
    });
}

void FacebookCollectCoin::OnDisable()
{
    m_connections.Clear();
    // Drops a ShowCoins still pending when the popup closes in under 0.5 s; its lambda captures
    // this.
    CancelInvoke();
    AfterRewardPopup();
}

void FacebookCollectCoin::OnConfirmButtonPressed()
{
    // Tests the gate by hand instead of going through Press. Input is blocked before the close, so
    // a quick second tap doesn't act on the screen beneath.
    if (!InputController::canInput())
        return;
    BlockInput(0.5f);
    ButtonPair::CloseTop();
}

const PropertyTable& FacebookCollectCoin::Properties()
{
    using P = PropertyOf<FacebookCollectCoin>;
    static const PropertyTable table {
        P::Path("txtSuccess", &FacebookCollectCoin::txtSuccess),
        P::Path("txtAmount", &FacebookCollectCoin::txtAmount),
        P::Path("coinAnimation", &FacebookCollectCoin::coinAnimation),
        P::Path("btnConfirm", &FacebookCollectCoin::btnConfirm),
    };
    return table;
}

// The account's profile was there already

void AlreadyClaimedReward::OnEnable() { ButtonPair::Bind(m_connections, *this, btnOk, [this] { OnOkButtonPressed(); }); }

// Disabling, not the OK tap, starts the follow-up, so a close by other means leads on too.
void AlreadyClaimedReward::OnDisable()
{
    m_connections.Clear();
    AfterRewardPopup();
}

void AlreadyClaimedReward::OnOkButtonPressed() { ButtonPair::Press(*this, "OnOkButton", [] { ButtonPair::CloseTop(); }); }

const PropertyTable& AlreadyClaimedReward::Properties()
{
    using P = PropertyOf<AlreadyClaimedReward>;
    static const PropertyTable table { P::Path("btnOk", &AlreadyClaimedReward::btnOk) };
    return table;
}

// The wait for the sync

void S_FacebookSync::Start()
{
    LocalizationExtention::setText(txtMessage.Get(Owner()),
                                   LocalizationExtention::GetTextFromID("txtSyncingProgress") + " " +
                                       LocalizationExtention::GetTextFromID("txtTakeFewSeconds"));
    // The dump callback captures this, so the id is kept for OnDestroy to remove it; left
    // registered, it would read m_checks of a destroyed component.
    m_dumpId = DumpRegistry::Add("P_facebookSync", [this] { return nlohmann::json { { "checks", m_checks } }; });
    StartRoutine("Watch", Watch());
}

void S_FacebookSync::OnDestroy() { DumpRegistry::Remove(m_dumpId); }

Routine S_FacebookSync::Watch()
{
    double at = 0;
    for (double check : kChecks) {
        // For the times 0, 5, 10 and 15 the waits are none, 5, 5 and 5 s; at holds the time
        // already waited.
        if (check > at)
            co_await Wait::Seconds(check - at);
        at = check;
        ++m_checks;
        SocialSyncLink* sync = Locator::Find<SocialSyncLink>();
        if (sync && sync->SyncWaitOver()) {
            CloseIfOnTop();
            co_return;
        }
    }
    // After the last check at is 15, so this waits 120 - 15 = 105 s, with no further look at the
    // sync on the way.
    co_await Wait::Seconds(kLongest - at);
    CloseIfOnTop();
}

void S_FacebookSync::CloseIfOnTop()
{
    // CloseTop takes whatever is on top, so the name is tested first; if another screen covers
    // this one, nothing is closed.
    if (ButtonPair::IsOnTop("P_facebookSync"))
        ButtonPair::CloseTop();
}

const PropertyTable& S_FacebookSync::Properties()
{
    using P = PropertyOf<S_FacebookSync>;
    static const PropertyTable table { P::Path("txtMessage", &S_FacebookSync::txtMessage) };
    return table;
}

// The logout question

void DisconnectingFromFacebookPopup::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, btnClose, [this] { OnCloseButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, btnCancel, [this] { OnCloseButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, btnDisconnect, [this] { OnDisconnectButtonPressed(); });
}

void DisconnectingFromFacebookPopup::OnDisable() { m_connections.Clear(); }

void DisconnectingFromFacebookPopup::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnClose", [] { ButtonPair::CloseTop(); }, 0.7f);
}

void DisconnectingFromFacebookPopup::OnDisconnectButtonPressed()
{
    ButtonPair::Press(*this, "OnDisconnect", [this] { OnDisconnect(); }, 0.7f);
}

void DisconnectingFromFacebookPopup::OnDisconnect()
{
    // The question closes in both cases, before the check, so the offline popup comes up over the
    // settings screen.
    ButtonPair::CloseTop();
    if (!Online()) {
        OpenScreen("ConnectionLostPopup"); // still logged in, the settings still open
        return;
    }
    // The first close took the question and this one takes what lay under it, so the code relies
    // on the question being opened from the settings screen.
    ButtonPair::CloseTop(); // the settings screen
    Locator::Get<FacebookManager>().Logout();
}

const PropertyTable& DisconnectingFromFacebookPopup::Properties()
{
    using P = PropertyOf<DisconnectingFromFacebookPopup>;
    static const PropertyTable table {
        P::Path("btnClose", &DisconnectingFromFacebookPopup::btnClose),
        P::Path("btnCancel", &DisconnectingFromFacebookPopup::btnCancel),
        P::Path("btnDisconnect", &DisconnectingFromFacebookPopup::btnDisconnect),
    };
    return table;
}

// The game services' panel

void GPGS_UIScreen::OnEnable()
{
    BlockInput(0.5f);
    ButtonPair::Bind(m_connections, *this, btnClose, [this] { OnCloseButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, btnSignIn, [this] { OnSignInButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, btnSignOut, [this] { OnSignOutButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, btnAchievement, [this] { OnAchievementButtonPressed(); });
    // The event's bool is not used; SetButtons reads the state from the service. This connection
    // sits with the buttons' and goes with the same Clear.
    m_connections.Add(GameServices::OnLoginResponse, [this](bool) { SetButtons(); });
    SetButtons();
}

void GPGS_UIScreen::OnDisable() { m_connections.Clear(); }

// Sign-in and sign-out show by turns, never both, from one signedIn value; a missing service
// counts as signed out. The list button shows in both states because ShowAchievements can wait for
// a login.
void GPGS_UIScreen::SetButtons()
{
    auto* services = Locator::Find<GameServices>();
    const bool signedIn = services && services->isGPGSLogin();
    if (GameObject* in = Btn_SignIn.Get(Owner()))
        in->SetActive(!signedIn);
    if (GameObject* out = Btn_SignOut.Get(Owner()))
        out->SetActive(signedIn);
    if (GameObject* list = Btn_Achievement.Get(Owner()))
        list->SetActive(true);
}

void GPGS_UIScreen::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnClose", [] { ButtonPair::CloseTop(); }, 0.5f, ButtonPair::Sound::Close);
}

void GPGS_UIScreen::OnSignInButtonPressed()
{
    // Logged outside Press, so the line appears for each tap, along with whether input was open.
    Log::Info("GPGS SIGN in - ", InputController::canInput());
    ButtonPair::Press(*this, "OnSignIn", [] {
        if (auto* services = Locator::Find<GameServices>())
            services->Login();
    }, 0.5f, ButtonPair::Sound::Close);
}

// The platform has no sign-out.
void GPGS_UIScreen::OnSignOutButtonPressed()
{
    Log::Info("GPGS SIGN OUT 1- ", InputController::canInput());
    ButtonPair::Press(*this, "OnSignOut", [] { Log::Info("GPGS SIGN OUT 2- "); }, 0.5f, ButtonPair::Sound::Close);
}

void GPGS_UIScreen::OnAchievementButtonPressed()
{
    Log::Info("GPGS Show Achevenment - ", InputController::canInput());
    // A tap while input is blocked ends here, and a running wait is kept: three accepted taps
    // before a sign-in still open the list once.
    if (!InputController::canInput())
        return;
    BlockInput(0.5f);
    if (!IsRoutineRunning("ShowAchievements"))
        StartRoutine("ShowAchievements", ShowAchievements());
}

// Waits as long as it takes for a sign-in.
Routine GPGS_UIScreen::ShowAchievements()
{
    co_await Wait::Seconds(0.3);
    // The service is looked up on each test, so one registered after the tap can still end the
    // wait.
    co_await Wait::Until([] {
        auto* services = Locator::Find<GameServices>();
        return services && services->isGPGSLogin();
    });
    GPGS_Achievement::ShowAchievement();
}

const PropertyTable& GPGS_UIScreen::Properties()
{
    using P = PropertyOf<GPGS_UIScreen>;
    // The Btn_ entries link the game objects that SetButtons shows or hides, the btn entries the
    // buttons that OnEnable binds, so each set needs its own entries.
    static const PropertyTable table {
        P::Path("Btn_SignIn", &GPGS_UIScreen::Btn_SignIn),         P::Path("Btn_SignOut", &GPGS_UIScreen::Btn_SignOut),
        P::Path("Btn_Achievement", &GPGS_UIScreen::Btn_Achievement), P::Path("btnClose", &GPGS_UIScreen::btnClose),
        P::Path("btnSignIn", &GPGS_UIScreen::btnSignIn),           P::Path("btnSignOut", &GPGS_UIScreen::btnSignOut),
        P::Path("btnAchievement", &GPGS_UIScreen::btnAchievement),
    };
    return table;
}

// The strings are the registry's keys, so a changed key no longer matches a template that names
// the old one.
void RegisterSocialComponents()
{
    ComponentRegistry::Register<LoginToFacebookPopup>("LoginToFacebookPopup");
    ComponentRegistry::Register<FacebookCollectCoin>("FacebookCollectCoin");
    ComponentRegistry::Register<AlreadyClaimedReward>("AlreadyClaimedReward");
    ComponentRegistry::Register<S_FacebookSync>("S_FacebookSync");
    ComponentRegistry::Register<DisconnectingFromFacebookPopup>("DisconnectingFromFacebookPopup");
    ComponentRegistry::Register<GPGS_UIScreen>("GPGS_UIScreen");
}

} // namespace tessivo
