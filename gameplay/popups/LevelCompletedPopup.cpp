/*
 * Runs the game-over screen: it shows the score and best, offers a continue for a video or coins,
 * and leads to a new game, the shop or the leaderboard. OnEnable works out the offer, fills the
 * screen and subscribes to events. Continues end in GrantContinue and new games in NewGameRoutine;
 * both close the screen through the stack. OnDisable then chooses between leaderboard and
 * interstitial from flags those paths leave behind, so the flags must be set before the close.
 */
#include "gameplay/popups/LevelCompletedPopup.h"

#include "ads/AdController.h"
#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/CustomizeShopTabs.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screen/Gameplay.h"
#include "locale/LocalizationExtention.h"
#include "profile/AchievementReport.h"
#include "profile/UserProfile.h"
#include "profile/links/AchievementLink.h"
#include "services/Analytics.h"
#include "services/NativeShareController.h"
#include "services/RemoteConfig.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "shell/NativeReview_Manager.h"
#include "shell/OrientationDetector.h"
#include "shell/RewardedVideoAsk.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "tournament/links/LeaderboardLink.h"
#include "economy/links/SeasonalSaleLink.h"

namespace tessivo {

namespace {
Settings& Stored() { return Locator::Get<Settings>(); }
// Read afresh on each call, for the label, the charge and the state dump alike.
int ContinuePrice() { return Locator::Get<RemoteConfig>().remoteConfigData().classic_rescuecoins; }
bool HexaUnlocked() { return Stored().Get(setting::HexaModeUnlocked) == 1; }
Analytics& Report() { return Locator::Get<Analytics>(); }

// A link that resolves to nothing is ignored, so callers need no check of their own.
void Show(Link<GameObject>& link, const GameObject& owner, bool shown)
{
    if (GameObject* o = link.Get(owner))
        o->SetActive(shown);
}
// Asks about the whole hierarchy: a button switched on under a hidden parent counts as not shown.
bool Shown(Link<GameObject>& link, const GameObject& owner)
{
    GameObject* o = link.Get(owner);
    return o && o->ActiveInHierarchy();
}
} // namespace

// Finds the popup from OnEnable, which registers it, until OnDisable, which withdraws it; callers
// must expect null.
LevelCompletedPopup* LevelCompletedPopup::Instance() { return Locator::Find<LevelCompletedPopup>(); }

const PropertyTable& LevelCompletedPopup::Properties()
{
    using P = PropertyOf<LevelCompletedPopup>;
    using L = LevelCompletedPopup;
    static const PropertyTable table {
        P::Path("MainContent", &L::MainContent), P::Path("RewardsParent", &L::RewardsParent),
        P::Path("MiddleContainer", &L::MiddleContainer), P::Path("ScoreContainer", &L::ScoreContainer),
        P::Path("RewardContiner", &L::RewardContiner), P::Path("txt_ScoreValue", &L::txt_ScoreValue),
        P::Path("text_BestScore", &L::text_BestScore), P::Path("txt_GoodJob", &L::txt_GoodJob),
        P::Path("txt_ContinueCoins", &L::txt_ContinueCoins), P::Path("txt_Coins", &L::txt_Coins),
        P::Path("btn_PlayContinue_video", &L::btn_PlayContinue_video), P::Path("btn_PlayContinue_coin", &L::btn_PlayContinue_coin),
        P::Path("btn_Retry_ghost", &L::btn_Retry_ghost), P::Path("btn_Retry_ghost_only", &L::btn_Retry_ghost_only),
        P::Path("btn_OnlyRetry", &L::btn_OnlyRetry), P::Path("btn_HexaMode_ghost", &L::btn_HexaMode_ghost),
        P::Path("btn_ClassicMode_Ghost", &L::btn_ClassicMode_Ghost), P::Path("btnLeaderboard", &L::btnLeaderboard),
        P::Path("btn_2xReward_video", &L::btn_2xReward_video), P::Path("btn_RetryInReward", &L::btn_RetryInReward),
        P::Path("btn_ContinueInReward", &L::btn_ContinueInReward), P::Path("btn_Home", &L::btn_Home),
        P::Path("btn_AddCoin", &L::btn_AddCoin), P::Path("btn_Share", &L::btn_Share), P::Path("btn_Rateus", &L::btn_Rateus),
        P::Path("btn_CustomizeShop", &L::btn_CustomizeShop), P::Path("btn_SpotShop", &L::btn_SpotShop), P::Field("LvlCmpltdSound", &L::LvlCmpltdSound),
        P::Field("bombRewardCount", &L::bombRewardCount), P::Field("rotateRewardCount", &L::rotateRewardCount),
    };
    return table;
}

// Opening

LevelCompletedPopup::LevelCompletedPopup()
{
    Action("OnBackButton", [this] { OnBackButton(); });
    Action("OnAddCoinButton", [this] { OnAddCoinButton(); });
    Action("OnLeaderBoardButton", [this] { OpenManuallyLeaderboard(); }, [] { Stored().Set(setting::CompeteWithOther, 1); });
    // Sharing and rating leave for the device's sheet or the store: marked as the
    // tap is taken, so that the trip does not count as going to the background.
    auto leaving = [] {
        // The mark has to be taken back later: OnShareButton does so when there is nothing to
        // share, OnReviewCalled after a rating.
        if (UserProfile* profile = UserProfile::Instance())
            profile->isNativePopupOpens = true;
    };
    Action("OnShareButton", [this] { OnShareButton(); }, leaving);
    Action("OnRateusBtn", [this] { OnRateusBtn(); }, leaving);
    // The customise shop builds its lists as it opens: its longer gate keeps a
    // second tap from landing on a half-built shop.
    Action("OnCustomizeShop", [this] { OnCustomizeShop(); });
    Action("OnSpotShopButton", [this] { OnSpotShopButton(); });
    Action("OnPlayContinueButton", [this] { OnPlayContinueButton(); },
        [] { Report().LogAbTestRewardedVideoEvent("abtest_watchvideo_levelcompleted_click"); });
    Action("OnContinueWithCoin", [this] { OnContinueWithCoin(); });
    ReportState([this] { return DumpState(); });
}

void LevelCompletedPopup::OnEnable()
{
    ScreenBase::OnEnable();
    Locator::Provide<LevelCompletedPopup>(this);
    // Registered under both types; OnDisable must withdraw both, or a finder would get a disabled
    // popup.
    Locator::Provide<GameOverLink>(this);
    const std::string mode = Gameplay::AnalyticsMode();
    // Level mode reports nothing here; classicfun has its own event, and every other mode reports
    // level_classic_end.
    if (mode != "levelmode")
        Report().LogClassicLevelEnd(mode == "classicfun" ? "level_classic_fun_end" : "level_classic_end");
    Gameplay* game = Gameplay::Instance();
    // Outlasts the pop-in of the buttons: counted from Start, Intro waits 0.6 s, and the later
    // group ends after a further 0.15 + 0.3 s, at 1.05 s.
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(1.25f);
    // The leaderboard's button only while the tournament is open for play.
    Show(btnLeaderboard, Owner(), Stored().Get(setting::IsTournamentRunning) == 1 && TournamentOpen());
    // A missing game or missing rules count as a score of 0, which also picks the try-again
    // headline.
    const int score = game && game->Rules() ? game->Rules()->Score().totalScore() : 0;
    // Stays up until a continue or a new game lowers it, so OnDisable can tell which way the
    // screen was left.
    if (game)
        game->isLevelCompletedFlag = true;
    LocalizationExtention::setTextWithID(txt_GoodJob.Get(Owner()), score <= 0 ? "txt_tryAgain" : "txtGoodJob");
    // Must come before ShowButtons, which reads it. It keeps the offer as it stood on opening, and
    // OnDisable consults it too.
    isRescueAvailable = ContinueOffered();
    Show(RewardsParent, Owner(), false);
    Show(MiddleContainer, Owner(), true);
    ShowButtons();
    if (Text* value = txt_ScoreValue.Get(Owner()))
        value->SetText(std::to_string(score));
    Show(ScoreContainer, Owner(), true);
    if (game)
        ShowBestScore(*game, score);
    ShowCoins();

    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { AdMobAds_OnAdVideoCompleted(p); });
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [this](AdPlacement p) { AdMobAds_OnAdVideoFailed(p); });
    // Redraws the coins on each game-data event whatever its type, so a balance changed elsewhere
    // shows here.
    m_connections.Add(UserProfile::OnGameDataUpdatedEvent, [this](GameDataType, int) { ShowCoins(); });
    // A new game closes the gate until its intro opens it again, and the locked
    // board takes no tap at all: these are not timed presses. The doubled
    // reward's button is in no template.
    auto tap = [this](Link<GameObject>& button, void (LevelCompletedPopup::*press)()) {
        // The member pointer is captured by value because the connection outlives this lambda's
        // call. A missing object or Button is left unconnected.
        if (GameObject* o = button.Get(Owner()))
            if (auto* b = o->GetComponent<Button>())
                m_connections.Add(b->OnClick, [this, press] { (this->*press)(); });
    };
    // Four buttons share one action; ShowButtons decides which of the first three is seen.
    tap(btn_OnlyRetry, &LevelCompletedPopup::OnNextLevelButtonPressed);
    tap(btn_Retry_ghost, &LevelCompletedPopup::OnNextLevelButtonPressed);
    tap(btn_Retry_ghost_only, &LevelCompletedPopup::OnNextLevelButtonPressed);
    tap(btn_RetryInReward, &LevelCompletedPopup::OnNextLevelButtonPressed);
    tap(btn_HexaMode_ghost, &LevelCompletedPopup::OnHexaModeButtonPressed);
    tap(btn_ClassicMode_Ghost, &LevelCompletedPopup::OnClassicModeBurronPressed);
    tap(btn_2xReward_video, &LevelCompletedPopup::OnGet2XRewardsButtonPressed);

    if (auto* sound = UIAudioController::Instance()) {
        sound->DisableBGSoundForUI(false);
        sound->OnPlayAudioOneShot(LvlCmpltdSound);
    }
    if (AdController* ads = Locator::Find<AdController>())
        ads->IncreaseAttemptCount();
    // Raised before the tests below, so the game that has just ended is included: with 4 stored,
    // this opening makes it 5 and already passes the tutorial test.
    Stored().Set(setting::TotalGamesPlayed, Stored().Get(setting::TotalGamesPlayed) + 1);
    if (Stored().Get(setting::TotalGamesPlayed) >= Constants::DynamicSale_MinLevel())
        if (auto* sale = Locator::Find<SeasonalSaleLink>())
            sale->CheckforSingleDaySale(true);
    // The tutorial counts as done after five games.
    if (Stored().Get(setting::TotalGamesPlayed) >= 5)
        Report().TutorialEnd();
    if (Stored().Get(setting::TotalGamesPlayed) >= Locator::Get<RemoteConfig>().remoteConfigData().second_review_lv_no)
        RequestForNativeReviewInLevelComplete();
}

// True while the rules allow a continue and this popup has not granted one. It is asked on opening
// and again just before a grant, since the state may have changed in between.
bool LevelCompletedPopup::ContinueOffered() const
{
    Gameplay* game = Gameplay::Instance();
    return !isContinued && game && game->Rules() && game->Rules()->CanContinue();
}

// Needs both a rewarded ad ready and an internet connection. A missing controller or profile
// counts as no video, and ShowButtons then falls back on coins.
bool LevelCompletedPopup::VideoContinue() const
{
    const AdController* ads = Locator::Find<AdController>();
    const UserProfile* profile = UserProfile::Instance();
    return ads && ads->isRewardedAdAvailable() && profile && profile->isInternetAvailable();
}

// Which buttons show: a continue while one is offered (by video when one is
// ready, else for coins), a new game, and the other board where it may be played.
void LevelCompletedPopup::ShowButtons()
{
    Gameplay* game = Gameplay::Instance();
    const bool hexa = game && game->Rules() && game->Rules()->Rules().Kind() == BoardKind::Hexa;
    const bool video = isRescueAvailable && VideoContinue();
    const GameObject& o = Owner();
    Show(btn_PlayContinue_video, o, isRescueAvailable && video);
    Show(btn_PlayContinue_coin, o, isRescueAvailable && !video);
    Show(btn_OnlyRetry, o, !isRescueAvailable);
    if (isRescueAvailable) {
        // True when a second board can be offered: from the hexagonal board the square one needs
        // no unlocking, the other way round it does. It picks between two retry buttons,
        // btn_Retry_ghost beside a board button and btn_Retry_ghost_only without one.
        const bool other = hexa || HexaUnlocked();
        Show(btn_Retry_ghost, o, other);
        Show(btn_Retry_ghost_only, o, !other);
        Show(btn_HexaMode_ghost, o, !hexa && HexaUnlocked());
        Show(btn_ClassicMode_Ghost, o, hexa);
    } else {
        // Here btn_OnlyRetry starts the new game, so both ghost retries go; the board buttons
        // follow the same rule as above.
        Show(btn_Retry_ghost, o, false);
        Show(btn_Retry_ghost_only, o, false);
        Show(btn_HexaMode_ghost, o, !hexa && HexaUnlocked());
        Show(btn_ClassicMode_Ghost, o, hexa);
    }
    if (Text* price = txt_ContinueCoins.Get(o))
        price->SetText(std::to_string(ContinuePrice()));
}

// The board's best: a higher score is saved and sent to the cloud row (and the
// tournament's best raised) by the profile; equal is no new best.
void LevelCompletedPopup::ShowBestScore(Gameplay& game, int score)
{
    UserProfile* profile = UserProfile::Instance();
    if (!profile)
        return;
    const bool hexa = game.Rules() && game.Rules()->Rules().Kind() == BoardKind::Hexa;
    // Must be read before UpdateGameplayScore, which can raise the stored best; read afterwards, a
    // new best would compare equal and go unnoticed.
    const int previous = hexa ? profile->UserBestScore_Hexa() : profile->UserBestScore_Square();
    profile->UpdateGameplayScore(score);
    m_newBest = previous < score;
    // The first best on a board brings no achievement step and no ribbon: from 0 to 120 just sets
    // m_newBest, while from 100 to 120 does the rest as well.
    if (m_newBest && previous >= 1) {
        if (auto* achievements = Locator::Find<AchievementLink>())
            achievements->UpdateAchievementsProgress(hexa ? AchievementReport::HexaBestBeaten : AchievementReport::ClassicBestBeaten, 1,
                                                     false);
        // The delay puts the ribbon well after the intro's pop-in. The text and marker are looked
        // up when the call fires, not now.
        Invoke("BestScorParticle", 2.5, [this] {
            if (Text* best = text_BestScore.Get(Owner()))
                if (GameObject* parent = best->Owner().Parent())
                    if (GameObject* marker = parent->Find("new_best")) {
                        marker->SetActive(true);
                        // Shrunk to nothing first, so that the tween has a size to grow from;
                        // OutBack overshoots full size a little before it settles.
                        RectOf(*marker).SetLocalScale({ 0, 0, 1 });
                        TweenTo(RectOf(*marker), "scale", Vec3 { 1, 1, 1 }, 0.3f).SetEase(Ease::OutBack);
                        if (auto* sound = UIAudioController::Instance())
                            sound->OnPlayAudioOneShot("star");
                    }
        });
    }
    // Shows the higher of the two: a previous best of 100 stays for a score of 80, and 120
    // replaces it.
    if (Text* best = text_BestScore.Get(Owner()))
        best->SetText(std::to_string(m_newBest ? score : previous));
}

// Called on opening and from the profile's update event; without a profile the text stays as it
// was.
void LevelCompletedPopup::ShowCoins()
{
    if (Text* coins = txt_Coins.Get(Owner()))
        if (const UserProfile* profile = UserProfile::Instance())
            coins->SetText(std::to_string(profile->GetTotalCoin()));
}

void LevelCompletedPopup::Start()
{
    // The two routines run side by side: ReviewReward makes its check after 0.4 s, before Intro
    // starts the buttons at 0.6 s.
    StartRoutine("Intro", Intro());
    StartRoutine("ReviewReward", ReviewReward());
}

// Asks for a review only while the second flow's stored value is 0 or less. ReviewReward moves a 1
// to 2, and either value stops further requests from here.
void LevelCompletedPopup::RequestForNativeReviewInLevelComplete()
{
    NativeReview_Manager* review = NativeReview_Manager::Find();
    const UserProfile* profile = UserProfile::Instance();
    if (Stored().Get(setting::SecondNativeReviewFlow) <= 0 && profile && profile->isInternetAvailable() && review)
        review->RequestReviewFlow(false);
}

Routine LevelCompletedPopup::ReviewReward()
{
    co_await Wait::Seconds(0.4);
    // A stored 1 marks a flow whose reward popup is still to be shown, and the first flow wins
    // when both are at 1. The second then waits for a later run, since one key is handled each
    // time.
    const SettingKey<int>* key = Stored().Get(setting::FirstNativeReviewFlow) == 1    ? &setting::FirstNativeReviewFlow
                                 : Stored().Get(setting::SecondNativeReviewFlow) == 1 ? &setting::SecondNativeReviewFlow
                                                                                      : nullptr;
    const NativeReview_Manager* review = NativeReview_Manager::Find();
    if (!key || !review || !review->isRequestSuccess)
        co_return;
    // Written before the popup is spawned, so a later run does not open it again for the same
    // flow.
    Stored().Set(*key, 2);
    if (Gameplay* game = Gameplay::Instance())
        game->canGamePlayInputFlag = false;
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(1);
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("ReviewRewardPopup", false, true);
}

// The panel settles, then the buttons pop in: the continue at once, the quieter ones a moment after.
Routine LevelCompletedPopup::Intro()
{
    co_await Wait::Seconds(0.2);
    co_await Wait::Seconds(0.4);
    // Hidden buttons are tweened as well, so this need not know what ShowButtons chose.
    auto pop = [this](Link<GameObject>& link, float delay, float scale) {
        if (GameObject* o = link.Get(Owner()))
            TweenTo(RectOf(*o), "scale", Vec3 { scale, scale, 1 }, 0.3f).SetDelay(delay).SetEase(Ease::OutBack);
    };
    for (Link<GameObject>* first : { &RewardContiner, &btn_PlayContinue_video, &btn_PlayContinue_coin })
        pop(*first, 0, 1);
    for (Link<GameObject>* then : { &btn_2xReward_video, &btn_RetryInReward, &btn_ContinueInReward, &btn_Retry_ghost, &btn_HexaMode_ghost,
                                    &btn_ClassicMode_Ghost, &btn_Retry_ghost_only })
        pop(*then, 0.15f, 1);
    const OrientationDetector* detector = OrientationDetector::Instance();
    // The lone retry button ends at scale 1.2 in LandscapeLeft and at 1 otherwise, also when there
    // is no detector.
    pop(btn_OnlyRetry, 0, detector && detector->currentOrientation == ScreenOrientation::LandscapeLeft ? 1.2f : 1);
    co_await Wait::Seconds(0.4);
    // Switches on the parent, not the button: OnEnable has already decided whether the button
    // itself is active.
    if (GameObject* button = btnLeaderboard.Get(Owner()))
        if (GameObject* parent = button->Parent())
            parent->SetActive(true);
}

// New game, here or on the other board

void LevelCompletedPopup::NewGamePressed(const std::function<void()>& beforeNewGame)
{
    // These buttons are wired straight to OnClick, so the gate is tested here. The first press
    // closes it, and a second one stops at this test.
    if (!InputController::canInput())
        return;
    // Closed until the next game's intro opens it again.
    if (auto* gate = InputController::Instance())
        gate->DisableInput(true);
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    // Runs before the delayed call, so the profile already names the new board by the time
    // LoadNextLevel is reached.
    if (beforeNewGame)
        beforeNewGame();
    // A call still pending is replaced, not joined by another.
    CancelInvoke("OnNextLevelButton");
    Invoke("OnNextLevelButton", Constants::MethodInvokeDelay(), [this] { OnNextLevelButton(); });
}

// The empty function leaves the profile's mode and size alone, so the same board is played again.
void LevelCompletedPopup::OnNextLevelButtonPressed() { NewGamePressed({}); }

void LevelCompletedPopup::OnHexaModeButtonPressed()
{
    // The hexagonal board is not offered before it is unlocked; nor is it played.
    if (!HexaUnlocked()) {
        Log::Info("game over: the hexagonal board is still locked");
        return;
    }
    NewGamePressed([] {
        Stored().Set(setting::HexaModeFromLvlComplt, 0);
        if (UserProfile* profile = UserProfile::Instance()) {
            profile->row = 9;
            profile->thisMode = GameMode::ClassicHexa;
        }
    });
}

void LevelCompletedPopup::OnClassicModeBurronPressed()
{
    // Unlike the hexagonal board, the square one has no lock to test first.
    NewGamePressed([] {
        if (UserProfile* profile = UserProfile::Instance()) {
            profile->thisMode = GameMode::ClassicSquare;
            profile->row = 8;
            profile->column = 8;
        }
    });
}

void LevelCompletedPopup::OnNextLevelButton()
{
    if (IsRoutineRunning("OnNextLevelButton"))
        return; // one new game, however it was asked for
    StartRoutine("OnNextLevelButton", NewGameRoutine());
}

// Shows an interstitial if the pacing allows, waits until it has gone, then closes the screen and
// loads the next level. Controllers and the game are looked up again after the waits instead of
// keeping pointers across them.
Routine LevelCompletedPopup::NewGameRoutine()
{
    co_await Wait::NextFrame();
    // The pacing is asked once on this path; the close then asks nothing.
    if (AdController* ads = Locator::Find<AdController>(); ads && !ads->videoWatchedForThisLevel()) {
        const bool show = ads->ShowAd(Ads_Location::LevelCompleted, false);
        // Set even when the answer was no, so that InterstitialDisplay does not ask again as the
        // screen closes.
        AdsShowFromNext = true;
        if (show) {
            co_await Wait::Seconds(0.3);
            if (AdController* now = Locator::Find<AdController>())
                now->ShowInterstitialAd();
            // A controller that has gone counts as no ad showing; otherwise this wait could go on
            // for ever.
            co_await Wait::Until([] {
                const AdController* now = Locator::Find<AdController>();
                return !now || !now->AdShowing();
            });
        }
    }
    Gameplay* game = Gameplay::Instance();
    // Lowered before the close because OnDisable reads it. The leaderboard then opens only if no
    // continue was on offer, and at once, since OpenLeaderboard tests the same flag.
    if (game)
        game->isLevelCompletedFlag = false;
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
    if (game) {
        game->isStart = true;
        game->LoadNextLevel();
    } else if (auto* gate = InputController::Instance()) {
        gate->EnableInput(true); // no game to open it again
    }
}

// Home

void LevelCompletedPopup::OnBackButton()
{
    // Marks the exit as going home: OpenLeaderboard then leaves a note for the menu instead of
    // spawning the popup now.
    if (Gameplay* game = Gameplay::Instance())
        game->isLevelCompletedFlag = true;
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

// The tournament

bool LevelCompletedPopup::TournamentOpen()
{
    // No tournament object means closed. The same test guards the button on opening and the
    // automatic leaderboard on closing.
    const LeaderboardLink* tournament = Locator::Find<LeaderboardLink>();
    return tournament && tournament->IsTournamentstart() && tournament->IsLeaderBoardFetch() && !tournament->IsTournamentComplete()
        && tournament->TournamentRemainingTime() > 0;
}

void LevelCompletedPopup::OpenManuallyLeaderboard()
{
    // Set before the spawn, so the popup can already read it while it opens.
    Constants::IsLeaderboardFromLevelComplete = true;
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("LeaderboardPopup", false, true);
}

void LevelCompletedPopup::OpenLeaderboard()
{
    Gameplay* game = Gameplay::Instance();
    if (game && game->isLevelCompletedFlag) {
        Constants::IsLeaderboardAvailable = true; // the menu opens it when it is next enabled
        return;
    }
    OpenManuallyLeaderboard();
}

// Also the way out when OnContinueWithCoin finds too few coins.
void LevelCompletedPopup::OnAddCoinButton() { StackManager::OpenShopScreen(); }

void LevelCompletedPopup::OnShareButton()
{
    const std::string text = LocalizationExtention::GetTextFromID("txtShare_RegularLevelComplete");
    NativeShareController* share = Locator::Find<NativeShareController>();
    // Nothing leaves the app in this case, so the mark set by the tap is taken back; an empty text
    // is not shared.
    if (text.empty() || !share) {
        if (UserProfile* profile = UserProfile::Instance())
            profile->isNativePopupOpens = false;
        return;
    }
    share->ShareWithImage(text);
}

void LevelCompletedPopup::OnRateusBtn()
{
    if (UserProfile* profile = UserProfile::Instance())
        profile->OnRateus();
    // A fixed 3 s timer, not an answer from the store, clears the mark.
    Invoke("OnReviewCalled", 3, [this] { OnReviewCalled(); });
}

void LevelCompletedPopup::OnReviewCalled()
{
    if (UserProfile* profile = UserProfile::Instance())
        profile->isNativePopupOpens = false;
}

// The shop shows nothing until a tab is picked, so this opening picks one too.
void LevelCompletedPopup::OnCustomizeShop() { OnSpotShopButton(); }

void LevelCompletedPopup::OnSpotShopButton()
{
    // Each step is checked, so a tab is set only on a shop that was spawned and has the component.
    if (StackManager* stack = StackManager::Instance())
        if (GameObject* shop = stack->SpawnUIScreen(CustomizeShopTabs::ScreenName))
            if (auto* tabs = shop->GetComponent<CustomizeShopTabs>())
                tabs->setTab(Origin::none); // the tab the player opened last
}

// Continues

void LevelCompletedPopup::OnPlayContinueButton() { AskForRewardedVideo(AdPlacement::ClassicLevelComplete); }

void LevelCompletedPopup::OnGet2XRewardsButtonPressed()
{
    // The button is bound straight to OnClick, so its press goes through Run here, and the click
    // is logged only if Run returns true.
    if (ScreenBase::Run(*this, "onDoubleRewardBtn", [this] { onDoubleRewardBtn(); }, { .gate = 2 }))
        Report().LogAbTestRewardedVideoEvent("abtest_watchvideo_levelcomplete_click");
}

// Only asks for the video; the reward is given in AdMobAds_OnAdVideoCompleted under the same
// placement.
void LevelCompletedPopup::onDoubleRewardBtn() { AskForRewardedVideo(AdPlacement::LevelCompleted2xRewards); }

void LevelCompletedPopup::OnContinueWithCoin()
{
    UserProfile* profile = UserProfile::Instance();
    if (!profile)
        return;
    // Read once, so the amount tested is the amount charged.
    const int price = ContinuePrice();
    // An exact balance is enough: 100 coins at a price of 100 pass and leave 0.
    if (profile->GetTotalCoin() < price) {
        OnAddCoinButton(); // nothing is paid; the screen stays
        return;
    }
    // Paid only for a continue the rules grant, and only once.
    if (!ContinueOffered())
        return;
    // Keeps OnDisable from showing an interstitial to a player who has just paid, so it must come
    // before GrantContinue closes the screen.
    displayAdForClassic = false;
    profile->UpdateTotalCoin(-price, CoinType::spentCoins, false);
    GrantContinue();
}

// The shared end of both continues. It returns what the rescue returned, or false without a game;
// the video path logs its event only on true.
bool LevelCompletedPopup::GrantContinue()
{
    Gameplay* game = Gameplay::Instance();
    if (!game)
        return false;
    // From here ContinueOffered is false, so a second tap or a repeated video event grants
    // nothing.
    isContinued = true;
    // Lowered before the close, so OnDisable does not take this for a finished game; with
    // isRescueAvailable still true, no leaderboard opens.
    game->isLevelCompletedFlag = false;
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
    return game->OnRescueLevelForObjectives();
}

void LevelCompletedPopup::AdMobAds_OnAdVideoCompleted(AdPlacement placement)
{
    // Set for any placement and before the early return below, so no interstitial follows a
    // watched video when the screen closes.
    VideoWatched = true;
    Report().LogAbTestRewardedVideoEvent("abtest_watchvideo_levelcompleted_completed");
    if (placement == AdPlacement::ClassicLevelComplete) {
        // Asked again because the video ends some time after the press.
        if (!ContinueOffered())
            return;
        displayAdForClassic = false;
        if (GrantContinue())
            Report().LogWatchVideo_Rescue(std::string(Gameplay::AnalyticsMode()) == "classicfun" ? "classicfun" : "classic");
    } else if (placement == AdPlacement::LevelCompleted2xRewards) {
        // Hidden first, so the doubling cannot be asked for again from this button.
        Show(btn_2xReward_video, Owner(), false);
        if (UserProfile* profile = UserProfile::Instance()) {
            // Adds twice the count in one go: a rotateRewardCount of 2 adds 4, and a count of 0
            // adds nothing.
            if (rotateRewardCount > 0)
                profile->UpdatePowerCount(GameDataType::RotatePower, 2 * rotateRewardCount);
            if (bombRewardCount > 0)
                profile->UpdatePowerCount(GameDataType::BombPower, 2 * bombRewardCount);
        }
        if (AdController* ads = Locator::Find<AdController>())
            ads->OpenThanksForWatching(0, 2 * rotateRewardCount, 2 * bombRewardCount, "LevelCompletedPopup");
        Report().LogWatchVideoOtherLocationEvent("levelcomplete_2x");
    }
}

// Closing

void LevelCompletedPopup::OnDisable()
{
    ScreenBase::OnDisable();
    Locator::Withdraw<LevelCompletedPopup>(this);
    Locator::Withdraw<GameOverLink>(this);
    UserProfile* profile = UserProfile::Instance();
    OrientationDetector* orientation = OrientationDetector::Instance();
    // Without a profile or detector the rest is skipped, the leaderboard and the interstitial
    // included.
    if (!profile || !orientation)
        return;
    // A leaderboard after the game, home or a new game without a continue on offer; never for a continue.
    const LeaderboardLink* tournament = Locator::Find<LeaderboardLink>();
    Gameplay* game = Gameplay::Instance();
    // Going home leaves isLevelCompletedFlag up and passes. A new game lowers it and passes only
    // if no continue was offered. A continue lowers it while isRescueAvailable is true, and fails.
    if (profile->thisMode != GameMode::LevelMode && TournamentOpen() && tournament && tournament->HasLeaderboardRows()
        && Stored().Get(setting::FirstLaunch) == 1 && ((game && game->isLevelCompletedFlag) || !isRescueAvailable))
        OpenLeaderboard();
    orientation->UnlockOrientation(true);
    // A continue for coins stops at displayAdForClassic, a watched video at VideoWatched.
    if (!VideoWatched && displayAdForClassic)
        InterstitialDisplay();
}

void LevelCompletedPopup::InterstitialDisplay()
{
    AdController* ads = Locator::Find<AdController>();
    const UserProfile* profile = UserProfile::Instance();
    // ShowAd stands last in the chain, so the pacing is asked only when every other test has
    // passed. After a new game AdsShowFromNext stops it here, since NewGameRoutine has already
    // asked.
    if (ads && !ads->videoWatchedForThisLevel() && profile && profile->isInternetAvailable() && !AdsShowFromNext
        && ads->ShowAd(Ads_Location::LevelCompleted, false))
        ads->ShowInterstitialAd();
    // Cleared whether or not an ad was shown, so the flag holds for one close.
    AdsShowFromNext = false;
}

// What the driver sees: the buttons shown and what each would cost.
nlohmann::json LevelCompletedPopup::DumpState() const
{
    // The helpers take non-const links, hence the cast in a const method.
    auto* self = const_cast<LevelCompletedPopup*>(this);
    const GameObject& o = Owner();
    nlohmann::json buttons = nlohmann::json::array();
    // Pairs each link with the action name to report; three retry buttons share newGame, as they
    // share a handler.
    const struct {
        Link<GameObject>* link;
        const char* action;
    } all[] = { { &self->btn_PlayContinue_video, "continueVideo" }, { &self->btn_PlayContinue_coin, "continueCoins" },
                { &self->btn_OnlyRetry, "newGame" }, { &self->btn_Retry_ghost, "newGame" },
                { &self->btn_Retry_ghost_only, "newGame" }, { &self->btn_HexaMode_ghost, "hexa" },
                { &self->btn_ClassicMode_Ghost, "classic" }, { &self->btnLeaderboard, "leaderboard" },
                { &self->btn_2xReward_video, "doubleReward" }, { &self->btn_Home, "home" }, { &self->btn_AddCoin, "coinShop" },
                { &self->btn_Share, "share" }, { &self->btn_Rateus, "rateUs" }, { &self->btn_CustomizeShop, "customiseShop" },
                { &self->btn_SpotShop, "spotShop" } };
    for (const auto& b : all) {
        // Past this check the link is known to resolve, so Name below needs no null test.
        if (!Shown(*b.link, o))
            continue;
        nlohmann::json button = { { "name", b.link->Get(o)->Name() }, { "action", b.action } };
        // Compared by address, so the cost follows the button itself and not its action name.
        if (b.link == &self->btn_PlayContinue_coin)
            button["cost"] = { { "coins", ContinuePrice() } };
        else if (b.link == &self->btn_PlayContinue_video || b.link == &self->btn_2xReward_video)
            button["cost"] = { { "video", true } };
        buttons.push_back(button);
    }
    const Text* headline = self->txt_GoodJob.Get(o);
    const Text* score = self->txt_ScoreValue.Get(o);
    const Text* best = self->text_BestScore.Get(o);
    const UserProfile* profile = UserProfile::Instance();
    // Where the score and the new-best ribbon are drawn, in screen pixels (the ribbon null while hidden).
    auto pixels = [](const GameObject* object) -> nlohmann::json {
        if (!object || !object->ActiveInHierarchy())
            return nullptr;
        Canvas* root = nullptr;
        // Climbs all the way up and keeps the last match, so the outermost root canvas is used.
        for (const GameObject* p = object; p; p = p->Parent())
            if (auto* c = const_cast<GameObject*>(p)->GetComponent<Canvas>(); c && c->IsRootCanvas())
                root = c;
        const Rect world = RectOf(*const_cast<GameObject*>(object)).WorldRect();
        // Without a root canvas the world rectangle is reported unconverted.
        const Rect r = root ? root->CanvasToScreen(world) : world;
        // lround takes the nearest whole number, halves away from zero: 10.5 gives 11.
        return { std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height) };
    };
    // The ribbon is looked up under the best score's parent, as in ShowBestScore. That method
    // shows it 2.5 s late, so newBest can be true while the ribbon is still null.
    const GameObject* bestRow = best ? best->Owner().Parent() : nullptr;
    // Missing texts give empty strings and a missing profile 0 coins. continueOffered is the offer
    // made on opening, less one already granted; the rules are not asked again.
    return { { "headline", headline ? headline->GetText() : "" },
             { "score", score ? score->GetText() : "" },
             { "best", best ? best->GetText() : "" },
             { "newBest", m_newBest },
             { "scoreRect", pixels(score ? &score->Owner() : nullptr) },
             { "ribbon", pixels(bestRow ? const_cast<GameObject*>(bestRow)->Find("new_best") : nullptr) },
             { "continueOffered", isRescueAvailable && !isContinued },
             { "coins", profile ? profile->GetTotalCoin() : 0 },
             { "buttons", buttons } };
}

} // namespace tessivo
