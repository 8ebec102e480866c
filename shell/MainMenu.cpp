/*
 * Runs the start-up, the delayed checks and the popup offers of the home screen. Awake raises the
 * loading veil; StartRoutine puts the menu on the screen stack, opens a consent screen if one is
 * due, then lifts the veil and shows the content. Separately, OnEnable schedules named calls
 * between 0.1 and 3 seconds ahead, and several of these ask IsOnTop again before they open a
 * screen. What was already offered is remembered in two places: PopUpShowInSessionList for the
 * life of the menu, and the stored settings. Services and template parts found through Find or
 * Get(Owner()) may be absent and are tested before use.
 */
#include "shell/MainMenu.h"

#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "profile/links/SessionLink.h"
#include "profile/UserProfile.h"
#include "services/FacebookManager.h"
#include "services/GDPRController.h"
#include "services/RemoteConfigController.h"
#include "services/GameServices.h"
#include "shell/AudioReplaceManager.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "profile/links/AchievementStoreLink.h"
#include "ads/links/BannerLink.h"
#include "wsa/links/CrossPromotionLink.h"
#include "economy/links/DailyRewardLink.h"
#include "shell/links/HelpInfoLink.h"
#include "shell/links/InAppUpdateLink.h"
#include "shell/LeaderboardOpener.h"
#include "tournament/links/LeaderboardLink.h"
#include "shell/LoadingContent.h"
#include "shell/OrientationDetector.h"
#include "shell/RateUs_Manage.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

#include <algorithm>
#include <sstream>

namespace tessivo {

namespace {
Settings& Stored() { return Locator::Get<Settings>(); }

bool Listed(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Whether the session count, written as a decimal number, is one of the
// comma-separated items of the stored list (compared as they stand).
bool CountListed(int count, const SettingKey<std::string>& key)
{
    std::istringstream items(Stored().Get(key));
    const std::string wanted = std::to_string(count);
    // Items are not trimmed: with "2, 5" stored, a count of 2 matches but 5 does not, as that item
    // reads " 5". An empty list has no items and so no match.
    for (std::string item; std::getline(items, item, ',');)
        if (item == wanted)
            return true;
    return false;
}

void BlockInput(float seconds)
{
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(seconds);
}
} // namespace

void MainMenu::Awake()
{
    // A second menu neither replaces the first nor goes away.
    Locator::ProvideFirst<MainMenu>(this);
    LoadingContent::SetShown(true);
}

void MainMenu::OnDestroy() { Locator::Withdraw(this); }

// Delayed calls ask this before opening a screen, because another one may have covered the menu
// since they were scheduled. Without a stack the answer is false, so those calls do nothing.
bool MainMenu::IsOnTop() const
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return false;
    const std::string top = stack->PeekScreenName();
    return top == Owner().Name() || top == "MainMenu";
}

void MainMenu::OnEnable()
{
    ScreenBase::OnEnable();
    if (GameObject* debug = TempbtnForMac.Get(Owner()))
        debug->Destroy();
    if (Button* sounds = m_replaceSoundButton.Get(Owner()))
        sounds->Owner().SetActive(AudioReplaceManager::kDevelopmentBuild);

    isLeaderboardAvail = false;
    // Scale zero keeps these buttons unseen even while they are active. ShowSideButtons switches
    // only their activity, so showing them takes a change of scale as well.
    for (Link<RectTransform>* button : { &btnSetting, &btnLeaderboard, &btnCustmize })
        if (RectTransform* rect = button->Get(Owner()))
            rect->SetLocalScale({ 0, 0, 0 });

    LeaderboardLink* tournament = Locator::Find<LeaderboardLink>();
    // The qualified name picks the free function; inside the class a bare OpenLeaderboard would
    // find the member, which takes no argument.
    if (Constants::IsLeaderboardAvailable && tournament && !tournament->IsTournamentComplete())
        tessivo::OpenLeaderboard(true); // home after a game over: the leaderboard of that game

    Invoke("CheckForDelete", 0.1, [this] { CheckForDelete(); });

    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation o) { OrientationChange(o); });
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale& l) { OnLocalChanged(l); });
    m_connections.Add(CrossPromotionLink::SpotAdStart, [this] { SpotAdShow(); });
    m_connections.Add(LeaderboardLink::OnTournamentStart, [this] { TournamentStart(); });
    m_connections.Add(RemoteConfigController::OnRemoteConfigUpdated, [this] { SetLevelModeInfo(); });
    m_connections.Add(LeaderboardLink::OnTournamentCloseEvent, [this] { TournamentClose(); });
    m_connections.Add(GameServices::OnLoginResponse, [this](bool login) { SetUIofGPGSBtnCall(login); });
    // The trophy's badge follows the store while the menu is up, not only at the counts of the timetable.
    m_connections.Add(AchievementStoreLink::OnCollectableChanged, [this] { OnNotificationStatus(); });
    ConnectButtons();

    SetUIofGPGSBtn();
    TournamentStart();
    Invoke("OnNotificationStatus", 2, [this] { OnNotificationStatus(); });
    Invoke("TournamentBadgeOnOff", 2, [this] { TournamentBadgeOnOff(); });

    UserProfile* profile = UserProfile::Instance();
    // The tip needs at least the third session and a return to the menu, which OnDisable records
    // in the profile. OnCustomizeHelpTip checks the stored mark and the top screen again when its
    // delay is over.
    if (Stored().Get(setting::CurrentSessionCount) > 2 && Stored().Get(setting::OnCustomizeHelpTip) != 1 && profile && profile->returnToMainMenu) {
        BlockInput(0.5f);
        Invoke("OnCustomizeHelpTip", 0.75, [this] { OnCustomizeHelpTip(); });
    }

    auto* promotion = Locator::Find<CrossPromotionLink>();
    if (promotion)
        promotion->IconChange();
    if (Stored().Get(setting::LevelModePlayed) == 2 && Stored().Get(setting::CompeteWithOther) == 0)
        Invoke("OpenCompeteWithOther", 2, [] {
            // The board is looked up when the two seconds are over, not when the call is
            // scheduled, so one that is gone by then is simply skipped.
            if (auto* board = Locator::Find<LeaderboardLink>())
                board->OpenCompeteWithOther();
        });

    Invoke("CheckForOtherPopups", 3, [this] { CheckForOtherPopups(); });
    // The board buttons look right from the first frame; the later calls follow the remote unlock score.
    SetLevelModeInfo();
    Invoke("SetLevelModeInfo", 0.5, [this] { SetLevelModeInfo(); });
    Invoke("SetLevelModeInfo", 3, [this] { SetLevelModeInfo(); });
    SpotAdShow();
    Constants::IsEpisodeAvailable = false;

    // The resting position of the bottom bar is taken before the banner state is applied just
    // below.
    if (RectTransform* setting = btnSetting.Get(Owner()); setting && setting->Owner().Parent())
        bottomposition = RectOf(*setting->Owner().Parent()).AnchoredPosition();
    m_connections.Add(BannerLink::BannerAdStatusChanged, [this](bool showing) { OnBannerAdsShowing(showing); });
    // A banner that came up before the connection was made sends no event to this menu, so its
    // present state is applied once by hand.
    if (auto* banner = Locator::Find<BannerLink>())
        OnBannerAdsShowing(banner->isBannerShowing());

    Invoke("CheckForRateUS", 1, [this] { CheckForRateUS(); });
    Component::StartRoutine("DelayCallIAC", DelayCallIAC());
    if (promotion)
        promotion->IconChange();
}

nlohmann::json MainMenu::DumpState()
{
    RectTransform* logo = img_MainLogo.Get(Owner());
    GameObject* content = MainContainer.Get(Owner());
    // Parts the template lacks are reported as false or as scale 0, so the dump needs no complete
    // template.
    return nlohmann::json {
        { "contentShown", content && content->ActiveSelf() },
        { "logoScale", logo ? logo->LocalScale().x : 0.0f },
        { "hexaUnlocked", Stored().Get(setting::HexaModeUnlocked) != 0 },
        { "unlockScore", UnlockScore() },
        { "tipShown", TipShown() },
        { "popupsOffered", PopUpShowInSessionList },
        { "leaderboardButton", isLeaderboardAvail },
        { "achievementBadge", notificationStatus },
        { "achievementBadgeShown", [this] {
             const GameObject* badge = achievementNotification.Get(Owner());
             return badge && badge->ActiveSelf();
         }() },
    };
}

// The base class is named because the menu's own StartRoutine, which takes no arguments, hides the
// one that runs routines. The inner call makes the coroutine and the outer one starts it.
void MainMenu::Start() { Component::StartRoutine("Start", StartRoutine()); }

Routine MainMenu::StartRoutine()
{
    // Awake has already asked for the veil; asking again restarts its time limit, so the limit
    // counts from here.
    LoadingContent::SetShown(true);
    // The menu has to be on the stack before a consent screen is spawned, or that screen would not
    // lie above it.
    if (StackManager* stack = StackManager::Instance())
        stack->PushScreen(&Owner());

    // The consent screens open over the menu, which starts behind them.
    StackManager* stack = StackManager::Instance();
    // At most one consent screen opens per start: the offer question is reached only when the
    // GDPRPopup setting already exists.
    if (!Stored().Has(setting::GDPRPopup)) {
        if (stack)
            stack->SpawnUIScreen("GDPRPopup", false, true);
        // The wait runs even when there is no stack to spawn on. The veil stays up meanwhile, and
        // 1.05 seconds is well within its default limit of 3.
        co_await Wait::Seconds(1.05);
    } else if (Stored().Get(setting::PersonalizeOfferAcceptSet) == 0) {
        if (stack)
            stack->SpawnUIScreen("PersonalizeOfferAccept", false, true);
        co_await Wait::Seconds(1.05);
    }
    co_await Wait::NextFrame();

    if (auto* sound = UIAudioController::Instance())
        sound->EnableBGSoundForMainMenu();
    LoadingContent::SetShown(false);
    if (GameObject* content = MainContainer.Get(Owner()))
        content->SetActive(true);
    // OutBack carries the logo slightly past full size before it settles at 1.
    if (RectTransform* logo = img_MainLogo.Get(Owner()))
        TweenTo(*logo, "scale", Vec3 { 1, 1, 1 }, 0.6f).SetEase(Ease::OutBack);
    co_await Wait::NextFrame();

    auto* tournament = Locator::Find<LeaderboardLink>();
    // All the conditions must hold together: a tournament that has started and whose board is
    // fetched still gets no button once it is complete or has 0 time remaining.
    isLeaderboardAvail = tournament && tournament->IsTournamentstart() && tournament->IsLeaderBoardFetch() &&
        !tournament->IsTournamentComplete() && tournament->TournamentRemainingTime() > 0;
    if (RectTransform* board = btnLeaderboard.Get(Owner()))
        board->Owner().SetActive(isLeaderboardAvail);
}

void MainMenu::OnDisable()
{
    ShowSideButtons(false);
    // OnEnable reads this flag the next time the menu appears, to decide whether the customise tip
    // is due.
    if (UserProfile* profile = UserProfile::Instance())
        profile->returnToMainMenu = true;
    ScreenBase::OnDisable();
    Stored().Set(setting::FirstLaunch, 1);
}

void MainMenu::ShowSideButtons(bool shown)
{
    for (Link<RectTransform>* button : { &btnSetting, &btnCustmize, &btnLeaderboard })
        if (RectTransform* rect = button->Get(Owner()))
            rect->Owner().SetActive(shown);
}

// The scheduler: one social login and one daily reward at most while this menu lives.
void MainMenu::CheckForOtherPopups()
{
    const int sessions = Stored().Get(setting::CurrentSessionCount);
    auto* social = Locator::Find<FacebookManager>(); // none on the desktop: no social network to offer
    if (!Listed(PopUpShowInSessionList, "LoginToFacebookPopup") && sessions > 0 && social && !social->IsUserLoggedIn() &&
        Constants::IsFacebookAvailable) {
        // The name is listed before the session count is checked, so the login is considered once
        // per menu even if this session is not in the list. The recursive call below relies on it:
        // without the entry it would take this branch again without end.
        PopUpShowInSessionList.push_back("LoginToFacebookPopup");
        if (CountListed(sessions, setting::AppLauchFbFreq))
            Invoke("CallFBLoginPopup", 1, [this] { CallFBLoginPopup(); });
        else
            CheckForOtherPopups(); // on to the daily reward
        return;
    }
    auto* daily = Locator::Find<DailyRewardLink>();
    // Only CallDailyRewardScreen lists this name, once it really opens the popup. Until then each
    // run of the scheduler stops here while a reward is available, and the rate-us step below is
    // not reached.
    if (!Listed(PopUpShowInSessionList, "DailyRewardPopup") && sessions >= 2 && daily && daily->isDailyRewardAvailable()) {
        Invoke("CallDailyRewardScreen", 1, [this] { CallDailyRewardScreen(); });
        return;
    }
    if (sessions > 0 && Stored().Get(setting::RateUsDone) == 0 && CountListed(sessions, setting::AppLauchRateusFreq))
        Component::StartRoutine("CallRateUsPopup", CallRateUsPopup("MainMenu"));
}

void MainMenu::CallFBLoginPopup()
{
    // The login is already listed as offered by now, so if another screen is on top it is dropped
    // for the life of this menu, unlike the daily reward.
    if (StackManager* stack = StackManager::Instance(); stack && IsOnTop())
        stack->SpawnUIScreen("LoginToFacebookPopup", false, true);
}

void MainMenu::CallDailyRewardScreen()
{
    StackManager* stack = StackManager::Instance();
    if (!stack || !IsOnTop())
        return; // not marked as offered: a later run of the scheduler may offer it
    PopUpShowInSessionList.push_back("DailyRewardPopup");
    stack->SpawnUIScreen("DailyRewardPopup", false, true);
}

// The text is taken by value because the coroutine goes on after the caller's statement has ended;
// a reference to the temporary string would dangle after the wait.
Routine MainMenu::CallRateUsPopup(std::string fromScreen)
{
    co_await Wait::Seconds(1);
    // The rate-us flow is switched off: the keeper is only looked up (the dump shows it from then on), and nothing opens.
    (void)fromScreen;
    if (!IsOnTop())
        co_return;
    if (RateUs_Manage* keeper = RateUs_Manage::Instance())
        keeper->ShowInDump();
    else
        Log::Info("main menu: no rate-us keeper");
}

void MainMenu::OnGameLaunchClassicMode()
{
    BlockInput(1);
    OnClassicEndless();
}

void MainMenu::CheckForDelete()
{
    // The check comes 0.1 seconds after the enable and the notice 0.15 after that, so it appears
    // about 0.25 seconds in.
    if (Locator::Get<GDPRController>().IsDeleteRequestInProcess())
        Invoke("SpawnPersonaizeAlert", 0.15, [this] { SpawnPersonaizeAlert(); });
}

void MainMenu::SpawnPersonaizeAlert()
{
    // There is no IsOnTop test here: the notice is spawned over whatever screen is on top.
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("PersonalizeDeleteNotice", false, true);
}

void MainMenu::OnCustomizeHelpTip()
{
    StackManager* stack = StackManager::Instance();
    // The setting is written only after the tip is spawned, so a try stopped here because another
    // screen is on top leaves the tip due for a later enable.
    if (!stack || !IsOnTop() || Stored().Get(setting::OnCustomizeHelpTip) != 0)
        return;
    stack->SpawnUIScreen("HelpInfoPopup", false, true);
    if (auto* help = Locator::Find<HelpInfoLink>())
        help->SetCurrentHelpDetails(0, btnCustmize.Get(Owner()) ? &btnCustmize.Get(Owner())->Owner() : nullptr, nullptr, true);
    Stored().Set(setting::OnCustomizeHelpTip, 1);
    // Repeating the call does no harm, as it only sets the same flag again.
    Invoke("UpdateCanvas", 0.25, [this] { UpdateCanvas(); });
    Invoke("UpdateCanvas", 0.5, [this] { UpdateCanvas(); });
}

// The customise button is drawn over the help tip that points at it.
void MainMenu::UpdateCanvas()
{
    if (RectTransform* customise = btnCustmize.Get(Owner()))
        if (auto* canvas = customise->Owner().GetComponent<Canvas>())
            canvas->SetOverrideSorting(true);
}

void MainMenu::CheckForRateUS()
{
    // The button is hidden as well as shown here. With GDPRPopup at 1 and RateUsDone at 0, session
    // 1 hides it and session 2 shows it, provided the menu is on top at that moment.
    const bool shown = IsOnTop() && Stored().Get(setting::CurrentSessionCount) > 1 && Stored().Get(setting::RateUsDone) == 0 &&
        Stored().Get(setting::GDPRPopup) == 1;
    if (GameObject* rate = RateUsBtn.Get(Owner()))
        rate->SetActive(shown);
}

Routine MainMenu::DelayCallIAC()
{
    // The two waits follow each other and have no time limit: if either link never appears, the
    // update flow is never started.
    co_await Wait::Until([] { return Locator::Find<SessionLink>() != nullptr; });
    co_await Wait::Until([] { return Locator::Find<InAppUpdateLink>() != nullptr; });
    // The setting is read after the waits, so a consent stored in the meantime still counts.
    if (Stored().Get(setting::GDPRPopup) == 1)
        if (auto* update = Locator::Find<InAppUpdateLink>())
            update->InappUpdateFlowProcess();
}

const PropertyTable& MainMenu::Properties()
{
    using P = PropertyOf<MainMenu>;
    // The lambda runs on the first call only; later calls return the same table.
    static const PropertyTable table = [] {
        std::vector<Property> rows {
            P::Path("MainContainer", &MainMenu::MainContainer),
            P::Path("img_MainLogo", &MainMenu::img_MainLogo),
            P::Path("TempbtnForMac", &MainMenu::TempbtnForMac),
            P::Path("btnSetting", &MainMenu::btnSetting),
            P::Path("btnCustmize", &MainMenu::btnCustmize),
            P::Path("btnLeaderboard", &MainMenu::btnLeaderboard),
            P::Path("Btn_GPGS", &MainMenu::Btn_GPGS),
            P::Path("imgLogin", &MainMenu::imgLogin),
            P::Path("imgAchievement", &MainMenu::imgAchievement),
            P::Path("RateUsBtn", &MainMenu::RateUsBtn),
            P::Path("achievementNotification", &MainMenu::achievementNotification),
            P::Path("leaderboardNotification", &MainMenu::leaderboardNotification),
            P::Path("txt_unlockDesc", &MainMenu::txt_unlockDesc),
            P::Path("img_LockIcon", &MainMenu::img_LockIcon),
            P::Path("img_HexaIcon", &MainMenu::img_HexaIcon),
            P::Path("txt_UnlockDetail", &MainMenu::txt_UnlockDetail),
            P::Path("txt_Hexa", &MainMenu::txt_Hexa),
            P::Path("SpotAdPort", &MainMenu::SpotAdPort),
            P::Path("SpotAdPort_Windows", &MainMenu::SpotAdPort_Windows),
            P::Path("BTN_SingleDaySale", &MainMenu::BTN_SingleDaySale),
        };
        // Buttons listed in ButtonRows get their path entry from here, so a new row there needs no
        // line of its own above.
        for (const ButtonRow& row : ButtonRows())
            rows.push_back(P::Path(row.name, row.button));
        return PropertyTable(std::move(rows));
    }();
    return table;
}

} // namespace tessivo
