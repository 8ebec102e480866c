/*
 * Turns screen-stack events and banner ad events into show and hide calls on the controller's
 * banner view. Stack events arrive through OnScreenChangedEvent and loaded banners through
 * OnAdEvent; both store a screen name and end in ChangeAdStatus, which hides at once or schedules
 * a show under one timer name. When the timer fires, ShowBanner checks the conditions again,
 * because the connection or the banner may have gone meanwhile. GoogleAdMobController reads
 * isBannerAdLoaded, set here, to decide whether another banner is needed.
 */
#include "ads/scene/BannerAdListener.h"

#include "ads/scene/GoogleAdMobController.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Screen.h"
#include "profile/UserProfile.h"
#include "services/links/AnalyticsLink.h"
#include "services/CrashReportKeys.h"
#include "shell/GameplayLink.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"
#include "wsa/scene/HouseAds.h"

#include <algorithm>

namespace tessivo {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool RemoveAds() { return Locator::Get<Settings>().Get(setting::RemoveAds) != 0; }

// A missing profile counts as offline, so no banner is shown before one exists.
bool Online()
{
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->isInternetAvailable();
}

void Analytics(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters = {})
{
    if (auto* analytics = Locator::Find<AnalyticsLink>())
        analytics->LogEvent(name, parameters);
}

// In seconds, for the banner and the offline strip alike. If one screen closes and another opens
// 0.2 seconds later, the second event cancels the first timer, and only the screen on top at the
// end is judged.
constexpr double kShowDelay = 0.5;

} // namespace

const std::vector<std::string>& BannerAdListener::screensForHideAd()
{
    // Some name screens this game never opens; they stay so the list reads as the ad rules do.
    static const std::vector<std::string> names { "PowerPurchasePopup", "GDPRPopup", "CoinShopPopup", "SettingsPopup",
        "CustomizeShopPopup", "CustomizationHelp", "FunModeHelp", "HelpMultiplayer", "HelpPopup", "HelpTapToSelect", "HintHelp",
        "customizeHelp", "NightModeHelp", "WinnerScreen", "opponentFindScreen", "ClassicModeHelpPopup", "ExpertModeHelpPopup",
        "StuckOnLevelPopup", "BrightnessPopup", "SkipLevelPopup", "RateUsPopup", "LikeTheGame", "RateUsStarPopup", "LoveOurGame",
        "FacebookSync", "LoginToFacebookPopup", "HelpTipsPopup", "MoreGamesMainMenu", "RedirectHouseAdPopup", "GiftRescuePopup",
        "DailyChallenge", "DailyChallengeDisable", "DailyChallengeEnable", "PowerShopPopup", "ComboPowerHelpPopup", "HelpInfoPopup",
        "SliderHelpInfoPopup", "PersonalizeDataDeleteInfo", "PersonalizeDataDeleteRequest", "PersonalizeDeleteNotice",
        "PersonalizeOfferAccept", "PersonalizeOfferLegal", "PersonalizeOfferOff", "PersonalizeOfferOffConfiration",
        "PersonalizeOfferOn", "PersonalizeOfferTemsPolicyConfirmation", "PersonalizeOfferTermsAndPolicy", "SelectLanguage",
        "AchievementCollectVideo" };
    return names;
}

// These names hide the banner only while the orientation is LandscapeLeft. Names that are also in
// screensForHideAd, such as PowerShopPopup, hide it in every orientation.
const std::vector<std::string>& BannerAdListener::ScreensForHideInLandscape()
{
    static const std::vector<std::string> names { "AchievementScreen", "DailyRewardPopup", "MoreGamesMainMenu",
        "LevelDownloadingPopup", "GiftBarRewardPopup", "LevelRescuePopup", "DailyChallengeEnable", "SupportPopup",
        "Congratulation_Leaderboard", "LifeRefillPopup", "ThanksForLife", "RoundScreenPopup", "Congratulation_MultiRankLeaderboard",
        "LeaderboardPopup", "EditProfilePopup", "PowerShopPopup", "ReviewRewardPopup", "MoreGamesOfflineFinal" };
    return names;
}

void BannerAdListener::Awake()
{
    // Registered under both types, so a lookup by class and one by BannerLink find the same
    // object; OnDestroy has to withdraw both.
    Locator::Provide<BannerAdListener>(this);
    Locator::Provide<BannerLink>(this);
}

void BannerAdListener::OnDestroy()
{
    Locator::Withdraw<BannerAdListener>(this);
    Locator::Withdraw<BannerLink>(this);
}

void BannerAdListener::OnEnable()
{
    m_connections.Add(StackManager::OnScreenStatusChangedEvent,
                      [this](bool spawn, const std::string& name) { OnScreenChangedEvent(spawn, name); });
    // Leaving portrait hides the banner without waiting for a stack event. Turning back shows
    // nothing by itself; the next stack event or loaded banner decides again.
    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation orientation) {
        if (orientation != ScreenOrientation::Portrait)
            HideBanner();
    });
}

void BannerAdListener::OnDisable() { m_connections.Clear(); }

void BannerAdListener::OnScreenChangedEvent(bool isSpawn, const std::string& screenName)
{
    m_localIsSpawn = isSpawn;
    m_localScreenName = screenName;
    ChangeAdStatus();
}

// Runs the decision again for the screen now on top, with no stack event behind it. m_localIsSpawn
// keeps its last value, which does not matter: for true the name peeked here is used, for false
// ChangeAdStatus peeks again.
void BannerAdListener::AdschangeAdStatus()
{
    const StackManager* stack = StackManager::Instance();
    m_localScreenName = stack ? stack->PeekScreenName() : std::string();
    ChangeAdStatus();
}

bool BannerAdListener::ScreensForHideInLandscapeOnly(const std::string& screenName) const
{
    const OrientationDetector* detector = OrientationDetector::Instance();
    const ScreenOrientation now = detector ? detector->currentOrientation : Screen::Orientation();
    return now == ScreenOrientation::LandscapeLeft && Contains(ScreensForHideInLandscape(), screenName);
}

// The setting counts only while a GameplayLink is registered; without one the answer is false
// whatever its value.
bool BannerAdListener::isTutorialHelpShowing() const
{
    const GameplayLink* game = Locator::Find<GameplayLink>();
    return game && (game->hasTutorialHelp() || Locator::Get<Settings>().Get(setting::ClassicSquareTutorialHelp) == 0);
}

// Only the latest stack event counts: a new one cancels a show still pending.
void BannerAdListener::ChangeAdStatus()
{
    CancelInvoke("changeAdStatus");
    // With no name there is nothing to decide and the banner stays as it is, though a pending show
    // has been cancelled.
    if (m_localScreenName.empty())
        return;
    std::string name = m_localScreenName;
    // On a close the event names the screen that went, so the one now on top is looked up instead.
    // Closing SettingsPopup over LevelFailedPopup judges LevelFailedPopup.
    if (!m_localIsSpawn) {
        const StackManager* stack = StackManager::Instance();
        name = stack ? stack->PeekScreenName() : std::string();
    }
    m_localScreenName.clear();
    bool hide = Contains(screensForHideAd(), name) || ScreensForHideInLandscapeOnly(name) || isTutorialHelpShowing();
    // This popup hides the banner only while the controller reports a video requested.
    if (name == "WatchMoreVideosPopup")
        if (const GoogleAdMobController* ads = GoogleAdMobController::Instance())
            hide = hide || ads->VideoRequested();
    if (!hide && !RemoveAds() && Online()) {
        // A banner already showing is left up during the delay, so moving between two allowed
        // screens does not make it blink.
        Invoke("changeAdStatus", kShowDelay, [this] {
            ShowBanner(BannerPlace::Bottom);
            isHouseAdShowing = false;
        });
        return;
    }
    HideBanner();
    // Offline on a screen listed for it, the strip of our games stands in for the banner.
    if (!hide && !RemoveAds() && !Online() && Contains(screensForHouseAd, name)) {
        isHouseAdShowing = true;
        Invoke("changeAdStatus", kShowDelay, [this] { SpawnHouseAds(); });
    }
}

void BannerAdListener::SpawnHouseAds()
{
    StackManager* stack = StackManager::Instance();
    GameObject* top = stack ? stack->PeekScreen() : nullptr;
    if (!top) {
        HouseAds = nullptr;
        return;
    }
    // A null result keeps the strip held before, which is switched on again below if it still
    // exists.
    if (GameObject* strip = HouseAdSpawner::SpawnLevelCompleteBannerAds(*top))
        HouseAds = strip;
    if (GameObject* strip = HouseAds.Get())
        strip->SetActive(true);
}

void BannerAdListener::ShowBanner(BannerPlace place)
{
    const GoogleAdMobController* ads = GoogleAdMobController::Instance();
    if (RemoveAds() || !Online() || !ads || !ads->bannerView() || !isBannerAdLoaded)
        return;
    if (GameObject* strip = HouseAds.Get())
        strip->SetActive(false);
    m_place = place;
    if (BannerBG)
        BannerBG->SetActive(true);
    m_showing = true;
    s_bannerStatusChanged.Invoke(true);
    ads->bannerView()->Show();
}

void BannerAdListener::HideBanner()
{
    if (BannerBG)
        BannerBG->SetActive(false);
    if (const GoogleAdMobController* ads = GoogleAdMobController::Instance(); ads && ads->bannerView())
        ads->bannerView()->Hide();
    m_showing = false;
}

void BannerAdListener::OnAdMobInitializeStart() { Analytics("ads_init_start"); }

void BannerAdListener::OnAdMobInitializeEnd() { Analytics("ads_init_done"); }

void BannerAdListener::OnAdEvent(AdEvent event, AdType type)
{
    if (type != AdType::BannerAd)
        return;
    const GoogleAdMobController* ads = GoogleAdMobController::Instance();
    switch (event) {
    case AdEvent::Requested:
        requestFlag = true;
        Analytics("ads_banner_request");
        break;
    case AdEvent::Loaded:
        isBannerAdLoaded = true;
        if (!m_showing)
            HideBanner(); // a fresh banner shows itself; the decision below says whether it stays
        if (BannerBG)
            BannerBG->SetActive(m_showing);
        // With the loaded flag set ShowBanner can succeed, so the decision is made again. A show
        // it allows is only scheduled, so the event raised next carries the present state, and
        // ShowBanner raises true when its time comes.
        AdschangeAdStatus();
        s_bannerStatusChanged.Invoke(m_showing);
        if (ads && ads->reponseInfoBanner)
            if (auto* keys = Locator::Find<CrashReportKeys>())
                keys->LogCrashlyticsCustomKeys("banner_ad_response_id", ads->reponseInfoBanner->responseId);
        // The first load after a request is logged as loaded, later ones with no request between
        // as refreshes: Requested, Loaded, Loaded gives request, loaded, refresh.
        Analytics(requestFlag ? "ads_banner_loaded" : "ads_banner_refresh");
        requestFlag = false;
        break;
    case AdEvent::FailedToLoad: {
        // Blocks ShowBanner and lets the controller's next RequestBannerAd through, since the
        // banner now counts as unavailable.
        isBannerAdLoaded = false;
        if (BannerBG)
            BannerBG->SetActive(false);
        Analytics("ads_banner_failtoload");
        const LoadAdError error = ads && ads->loadAdErrorBanner ? *ads->loadAdErrorBanner : LoadAdError {};
        Analytics("adfailinfo_banner",
                  { { "domain", error.domain }, { "code", std::to_string(error.code) }, { "message", error.message } });
        break;
    }
    case AdEvent::Opening: Analytics("ads_banner_open"); break;
    default: break;
    }
}

} // namespace tessivo
