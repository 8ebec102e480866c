/*
 * Brings the ad network up once the player has consented and is online, then requests, shows and
 * replaces a banner, an interstitial and a rewarded video. Start-up runs from InitAdmob through
 * StartAfterConsent and InitializeGoogleMobileAds to LoadAds. Network callbacks that change state
 * hop to the next frame and become AdEvents in Raise, which passes them to the banner listener,
 * InterstitialEvent and RewardedEvent. What is showing and what was earned is kept partly in
 * static fields of InterstitalAdListener and RewardedAdListener, so the order in which shows and
 * events set and clear them matters.
 */
#include "ads/scene/GoogleAdMobController.h"

#include "ads/AdsAttemptCounter.h"
#include "ads/InterstitalAdListener.h"
#include "ads/RewardedAdListener.h"
#include "ads/scene/AdsConsentController.h"
#include "ads/scene/BannerAdListener.h"
#include "ads/scene/ThanksForWatchingPopup.h"
#include "ads/scene/WatchMoreVideosPopup.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Screen.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/UserProfile.h"
#include "services/links/AnalyticsLink.h"
#include "services/GDPRController.h"
#include "services/RemoteConfig.h"
#include "services/CrashReportKeys.h"

#include <nlohmann/json.hpp>

namespace tessivo {

namespace {

void PrintStatus(const std::string& message) { Log::Info("Ads <><> ", message); }

void PaidLine(const char* what, const AdValue& value)
{
    PrintStatus(std::string(what) + " (currency: " + value.currencyCode + ", value: " + std::to_string(value.valueMicros));
}

// A load error that mentions this engine is taken as the mark of an ad blocker; NoteLoadError then
// stops further requests.
bool IsBlocker(const std::string& message) { return message.find("JavascriptEngine") != std::string::npos; }

const char* Label(AdType type)
{
    switch (type) {
    case AdType::BannerAd: return "Banner";
    case AdType::InterstitialAd: return "Interstitial";
    case AdType::RewardedAd: return "Rewarded";
    default: return "Other";
    }
}

void CrashKey(const std::string& key, const std::string& value)
{
    if (auto* keys = Locator::Find<CrashReportKeys>())
        keys->LogCrashlyticsCustomKeys(key, value);
}

void CrashLine(const std::string& line)
{
    Log::Info(line);
    if (auto* keys = Locator::Find<CrashReportKeys>())
        keys->LogCrashlyticsLogs(line);
}

// A show that neither opens nor fails within this long counts as failed.
constexpr double kShowTimeout = 5;

} // namespace

void GoogleAdMobController::Awake()
{
    // A second controller leaves before registering anything. OnDestroy compares s_instance for
    // the same reason: the end of the spare one must not withdraw the first one's registrations or
    // reset the shared state.
    if (s_instance && s_instance != this) {
        Owner().Destroy(); // one controller for the run
        return;
    }
    s_instance = this;
    Locator::ProvideFirst<AdController>(this);
    // The callback holds a plain this, so OnDestroy has to remove it by m_dumpId.
    m_dumpId = DumpRegistry::Add("ads", [this] {
        nlohmann::json calls = nlohmann::json::array();
        nlohmann::json formats = nlohmann::json::object();
        formats["banner"] = { { "object", m_banner != nullptr }, { "loaded", bannerListener && bannerListener->isBannerAdLoaded },
                              { "showing", isBannerShowing() } };
        formats["interstitial"] = { { "object", m_interstitial != nullptr }, { "canShow", isInterstitalLoaded() } };
        formats["rewarded"] = { { "object", m_rewarded != nullptr }, { "available", isRewardedAdAvailable() },
                                { "onScreen", IsAdOnScreen_rewarded } };
        // One field with three shapes: null when nothing is on screen, the placement's number for
        // a rewarded video, a word for an interstitial.
        nlohmann::json showing = nullptr;
        if (IsAdOnScreen_rewarded)
            showing = static_cast<int>(RewardedAdListener::currentAd);
        else if (InterstitalAdListener::AdShowing)
            showing = "interstitial";
        // The sdk entry spells out the three states of s_isInitialized: empty is none, false is
        // starting, true is started.
        nlohmann::json state = { { "provider", providerName },
                                 { "showing", showing },
                                 { "rewardedAvailable", isRewardedAdAvailable() },
                                 { "sdk", !s_isInitialized ? "none" : (*s_isInitialized ? "started" : "starting") },
                                 { "formats", formats },
                                 { "VideoRequested", m_videoRequested },
                                 { "AdShowing", InterstitalAdListener::AdShowing },
                                 { "currentAd", static_cast<int>(RewardedAdListener::currentAd) },
                                 { "AdsBlockerDetected", AdsBlockerDetected },
                                 { "isConsentUser", isConsentUser },
                                 { "npa", npaValue },
                                 { "personalizeReads", personalizeReads },
                                 { "attemptCount", AdsAttemptCounter::AttemptCount },
                                 { "doShowAd", AdsAttemptCounter::DoShowAd },
                                 { "attemptCountToShowAd", AdsAttemptCounter::AttemptCountToShowAd } };
        if (consentController)
            state["consent"] = { { "privacyButton", consentController->privacyButton() },
                                 { "infoError", consentController->isUserConsentInfoError() },
                                 { "formError", consentController->lastFormError } };
        if (auto* scripted = dynamic_cast<ScriptedAdSdk*>(sdk)) {
            for (const auto& call : scripted->Calls())
                calls.push_back({ { "call", call.what }, { "format", call.format }, { "extras", call.extras } });
            state["calls"] = calls;
        }
        return state;
    });
}

void GoogleAdMobController::OnDestroy()
{
    if (s_instance != this)
        return;
    DumpRegistry::Remove(m_dumpId);
    Locator::Withdraw<AdController>(this);
    s_instance = nullptr;
    // These fields are static and outlive the object. An empty s_isInitialized lets the next
    // controller initialize the network, and clearing the placement and the earned flag keeps an
    // old video from paying out later.
    s_isInitialized.reset();
    InterstitalAdListener::AdShowing = false;
    RewardedAdListener::currentAd = AdPlacement::Other;
    RewardedAdListener::iswatchedAdSuccesfully = false;
}

bool GoogleAdMobController::Online()
{
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->isInternetAvailable();
}

// Only the value 1 is consent; a setting never written reads as 0 and blocks the start.
bool GoogleAdMobController::ConsentGiven() const { return Locator::Get<Settings>().GetInt(gdprPrefName, 0) == 1; }

bool GoogleAdMobController::IsremoveAdsDone() const { return Locator::Get<Settings>().GetInt(removeAdsPrefName, 0) != 0; }

// Runs the job from the main-thread queue and drops it if the controller is gone by then. That
// check is what allows the jobs to use a plain this or me.
void GoogleAdMobController::NextFrame(std::function<void()> job)
{
    // The job may outlive the controller by a frame.
    Locator::Get<MainThreadQueue>().Post([self = Ref<GoogleAdMobController>(this), job = std::move(job)] {
        if (self.Get())
            job();
    });
}

void GoogleAdMobController::Analytics(const std::string& name,
                                      const std::vector<std::pair<std::string, std::string>>& parameters) const
{
    if (auto* analytics = Locator::Find<AnalyticsLink>())
        analytics->LogEvent(name, parameters);
}

// --- Start ---

void GoogleAdMobController::InitAdmob()
{
    if (!sdk)
        return;
    if (!ConsentGiven()) {
        PrintStatus("Not starting: the player has not accepted the consent screen.");
        return;
    }
    if (!Online())
        return; // a resume while online starts it again
    sdk->SetRaiseAdEventsOnMainThread(true);
    // npaValue has to be current before the first request, since CreateAdRequest copies it into
    // the request.
    SetPersonalizeStatus();
    if (bannerListener)
        bannerListener->OnAdMobInitializeStart();
    // On the first start the consent state is refreshed and the rest runs from the callback; a
    // later call finds it refreshed and goes straight on.
    if (consentController && !consentController->RefreshedAtStart()) {
        // The consent SDK has not been asked yet: nothing reaches it before the app's own consent.
        consentController->RefreshAtStart([self = Ref<GoogleAdMobController>(this)] {
            if (self.Get())
                self->StartAfterConsent();
        });
        return;
    }
    StartAfterConsent();
}

// Starts the network as soon as one ground for it holds: requests are already allowed, there is no
// consent controller or its information failed, or gathering consent has finished. More than one
// can hold in a run, and InitializeGoogleMobileAds lets only the first through.
void GoogleAdMobController::StartAfterConsent()
{
    AdsConsentController* consent = consentController;
    if (consent && consent->CanRequestAds()) {
        // Either status sets isConsentUser, which makes CreateAdRequest leave out the npa extra.
        const auto status = consent->sdk().ConsentStatus();
        if (status == ConsentSdk::Status::Obtained || status == ConsentSdk::Status::Required)
            isConsentUser = true;
        InitializeGoogleMobileAds();
    }
    if (!consent || consent->isUserConsentInfoError()) {
        InitializeGoogleMobileAds();
        return;
    }
    consent->GatherConsent([self = Ref<GoogleAdMobController>(this)](std::optional<std::string> error) {
        GoogleAdMobController* me = self.Get();
        if (!me)
            return;
        // An error does not hold the ads back, and the second call below then returns at once.
        // Without an error the check below decides, so if requests are still not allowed this
        // callback does not start the network.
        if (error) {
            PrintStatus("Consent could not be gathered: " + *error);
            me->InitializeGoogleMobileAds();
        }
        if (me->consentController && me->consentController->CanRequestAds())
            me->InitializeGoogleMobileAds();
    });
}

void GoogleAdMobController::InitializeGoogleMobileAds()
{
    if (s_isInitialized.has_value())
        return; // starting or started already
    // Set before Initialize is called, so a second call made while the network is still answering
    // returns above.
    s_isInitialized = false;
    IsInitialized = false;
    PrintStatus("Initializing the ad network.");
    sdk->Initialize([self = Ref<GoogleAdMobController>(this)](std::optional<InitializationStatus> status) {
        if (!self.Get())
            return;
        self->NextFrame([self, ok = status.has_value()] {
            GoogleAdMobController& me = *self.Get();
            if (!ok) {
                PrintStatus("The ad network did not start.");
                // Back to empty, not false, so that a later InitAdmob can try again; false would
                // block it as a start under way.
                s_isInitialized.reset();
                me.IsInitialized = false;
                return;
            }
            s_isInitialized = true;
            me.IsInitialized = true;
            PrintStatus("The ad network started.");
            if (me.bannerListener)
                me.bannerListener->OnAdMobInitializeEnd();
            me.LoadAds();
        });
    });
}

// Spreads the requests out: the banner at once, the rewarded video after 3 seconds, the
// interstitial after 6. It also runs when the connection comes back; the request methods
// themselves skip a format that is ready and, for full-screen ads, one on its way.
void GoogleAdMobController::LoadAds()
{
    RequestBannerAd();
    Invoke("LoadInterstitalAdsOnInit", 6, [this] {
        if (IsInitialized)
            RequestAndLoadInterstitialAd();
    });
    Invoke("RequestAndLoadRewardedAd", 3, [this] { RequestAndLoadRewardedAd(); });
    if (consentController)
        consentController->UpdatePrivacyButton();
}

// Turns the player's choice into the flag sent with requests: 0 for personalised ads, 1 for
// non-personalised. Without a GDPRController the fallback's answer is used.
void GoogleAdMobController::SetPersonalizeStatus()
{
    const GDPRController* gdpr = Locator::Find<GDPRController>();
    const bool personalised = gdpr ? gdpr->AdsPersonalizedStatus() : GDPRController::Fallback().AdsPersonalizedStatus();
    npaValue = personalised ? 0 : 1;
    ++personalizeReads;
}

void GoogleAdMobController::OpenPrivacyOptions()
{
    if (consentController)
        consentController->ShowPrivacyOptionsForm([](std::optional<std::string>) {});
}

// Until isConsentUser is set the request carries npa as text, for example 1 when
// SetPersonalizeStatus found no personalisation. Afterwards the key is absent, not 0.
AdRequest GoogleAdMobController::CreateAdRequest() const
{
    AdRequest request;
    if (!isConsentUser)
        request.extras["npa"] = std::to_string(npaValue);
    return request;
}

// The error has to be stored before FailedToLoad is handled, because the handlers read it for
// their reports. AdsBlockerDetected makes all three request methods return early, so one such
// error in any format stops the others too.
void GoogleAdMobController::NoteLoadError(AdType type, const LoadAdError& error)
{
    PrintStatus(std::string(Label(type)) + " ad failed to load with error: " + error.message);
    (type == AdType::BannerAd ? loadAdErrorBanner : type == AdType::InterstitialAd ? loadAdErrorInterstitial : loadAdErrorRewarded)
        = error;
    if (IsBlocker(error.message)) {
        PrintStatus("An ad blocker broke the network; no more requests in this run.");
        AdsBlockerDetected = true;
    }
}

// --- Banner ---

bool GoogleAdMobController::IsBannerAdAvailable() const
{
    return m_banner && bannerListener && bannerListener->isBannerAdLoaded;
}

void GoogleAdMobController::RequestBannerAd()
{
    if (!sdk || IsremoveAdsDone() || AdsBlockerDetected || IsBannerAdAvailable() || !Online() || !IsInitialized)
        return;
    PrintStatus("Requesting Banner ad.");
    // IsBannerAdAvailable was false above, so a banner held here is not marked as loaded and makes
    // way for the new one.
    if (m_banner)
        m_banner->Destroy();
    // The adaptive size is asked for in density-independent units, not pixels: 1080 pixels at a
    // scale of 2.625 give 411.4, cut to 411. A scale of zero or less counts as 1, an empty safe
    // area falls back to the full screen width, and a square screen counts as portrait.
    const float scale = sdk->DeviceScale() > 0 ? sdk->DeviceScale() : 1;
    const float width = Screen::SafeArea().width > 0 ? Screen::SafeArea().width : static_cast<float>(Screen::Width());
    const AdSize size = sdk->AnchoredAdaptiveBannerSize(static_cast<int>(width / scale), Screen::Height() >= Screen::Width());
    m_banner = sdk->CreateBanner(bannerAdId, size);
    Ref<GoogleAdMobController> self(this);
    m_banner->onLoaded = [this, self] {
        NextFrame([this] {
            PrintStatus("Banner ad loaded.");
            // Stored before Raise, because the banner listener reads the response id while
            // handling Loaded.
            if (m_banner)
                reponseInfoBanner = m_banner->GetResponseInfo();
            Raise(AdEvent::Loaded, AdType::BannerAd);
        });
    };
    m_banner->onLoadFailed = [this, self](const LoadAdError& error) {
        NextFrame([this, error] {
            NoteLoadError(AdType::BannerAd, error);
            Raise(AdEvent::FailedToLoad, AdType::BannerAd);
        });
    };
    m_banner->events.opened = [this, self] {
        NextFrame([this] { PrintStatus("Banner ad opening."), Raise(AdEvent::Opening, AdType::BannerAd); });
    };
    m_banner->events.closed = [this, self] {
        NextFrame([this] { PrintStatus("Banner ad closed."), Raise(AdEvent::Closed, AdType::BannerAd); });
    };
    m_banner->events.paid = [](const AdValue& value) { PaidLine("Banner ad received a paid event.", value); };
    // The handlers are attached and Requested is raised before LoadAd, so no result can arrive
    // ahead of them and the listener can tell a requested load from a refresh.
    Raise(AdEvent::Requested, AdType::BannerAd);
    m_banner->LoadAd(CreateAdRequest());
}

bool GoogleAdMobController::isBannerShowing() const { return bannerListener && bannerListener->isBannerShowing(); }

Event<bool>& GoogleAdMobController::BannerAdStatusChanged() { return BannerAdListener::BannerAdStatusChangedEvent(); }

// --- Full-screen ads ---

void GoogleAdMobController::SubscribeFullScreen(FullScreenAd& ad, AdType type, const char* label)
{
    const std::string name = label;
    Ref<GoogleAdMobController> self(this);
    // The handlers stay with the ad, which can outlive the controller, so the reference is checked
    // before the work is moved to the next frame.
    auto later = [this, self](std::function<void()> job) {
        if (self.Get())
            NextFrame(std::move(job));
    };
    ad.events.opened = [=, this] { later([=, this] { PrintStatus(name + " ad opening."), Raise(AdEvent::Opening, type); }); };
    ad.events.closed = [=, this] {
        later([=, this] {
            PrintStatus(name + " ad closed.");
            // Cleared before the event, so a later CheckStatusforAdClosedEvent or a late
            // FailedToShow finds nothing on screen.
            if (type == AdType::RewardedAd)
                IsAdOnScreen_rewarded = false;
            Raise(AdEvent::Closed, type);
        });
    };
    ad.events.impression = [=] { later([=] { PrintStatus(name + " ad recorded an impression."); }); };
    ad.events.click = [=] { later([=] { PrintStatus(name + " ad recorded a click."); }); };
    // IsAdOnScreen_rewarded is left set here: RewardedEvent needs it to tell a failed show from a
    // stray report, and clears it itself.
    ad.events.failedToShow = [=, this](const std::string& message) {
        later([=, this] {
            PrintStatus(name + " ad failed to show with error: " + message);
            Raise(AdEvent::FailedToShow, type);
        });
    };
    ad.events.paid = [=](const AdValue& value) {
        if (type == AdType::RewardedAd)
            PrintStatus("inside on ad paid call back");
        PaidLine((name + " ad received a paid event.").c_str(), value);
    };
}

bool GoogleAdMobController::isInterstitalLoaded() const { return m_interstitial && m_interstitial->CanShowAd(); }

void GoogleAdMobController::RequestAndLoadInterstitialAd()
{
    if (!sdk || IsremoveAdsDone() || !Online() || !IsInitialized || AdsBlockerDetected || isInterstitalLoaded()
        || m_interstitialLoading)
        return; // one ready, or one on its way
    PrintStatus("Requesting Interstitial ad.");
    InterstitalAdListener::AdShowing = false;
    if (m_interstitial) {
        m_interstitial->Destroy();
        m_interstitial.reset();
    }
    Raise(AdEvent::Requested, AdType::InterstitialAd);
    m_interstitialLoading = true;
    sdk->Load(AdSdk::Format::Interstitial, interstitialAdId, CreateAdRequest(),
              [self = Ref<GoogleAdMobController>(this)](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error) {
                  GoogleAdMobController* me = self.Get();
                  if (!me)
                      return;
                  me->m_interstitialLoading = false;
                  if (error) {
                      me->NoteLoadError(AdType::InterstitialAd, *error);
                      me->NextFrame([me] { me->Raise(AdEvent::FailedToLoad, AdType::InterstitialAd); });
                      return;
                  }
                  if (!ad) {
                      PrintStatus("Interstitial ad failed to load.");
                      me->NextFrame([me] { me->Raise(AdEvent::FailedToLoad, AdType::InterstitialAd); });
                      return;
                  }
                  PrintStatus("Interstitial ad loaded.");
                  me->m_interstitial = ad;
                  // The event is only queued here; by the time it is handled, the response info
                  // and the subscriptions set up below are in place.
                  me->NextFrame([me] { me->Raise(AdEvent::Loaded, AdType::InterstitialAd); });
                  me->reponseInfoInterstitial = ad->GetResponseInfo();
                  me->SubscribeFullScreen(*ad, AdType::InterstitialAd, "Interstitial");
              });
}

// Ends a rewarded video whose close has not been handled yet. The flag is cleared first, so a
// second call does nothing, and a close the network still sends finds the placement spent and pays
// nothing.
void GoogleAdMobController::CheckStatusforAdClosedEvent()
{
    if (!IsAdOnScreen_rewarded)
        return;
    IsAdOnScreen_rewarded = false;
    Raise(AdEvent::Closed, AdType::RewardedAd);
}

bool GoogleAdMobController::isRewardedAdAvailable() const { return Online() && m_rewarded && m_rewarded->CanShowAd(); }

// m_videoRequested marks a load under way and is cleared on each path of the callback that finds
// the controller alive. Removed ads are not checked here, so rewarded videos keep loading for
// players who removed the other formats.
void GoogleAdMobController::RequestAndLoadRewardedAd()
{
    if (!sdk || m_videoRequested || isRewardedAdAvailable() || AdsBlockerDetected || !Online() || !IsInitialized)
        return;
    PrintStatus("Requesting Rewarded ad.");
    Raise(AdEvent::Requested, AdType::RewardedAd);
    m_videoRequested = true;
    sdk->Load(AdSdk::Format::Rewarded, rewardedAdId, CreateAdRequest(),
              [self = Ref<GoogleAdMobController>(this)](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error) {
                  GoogleAdMobController* me = self.Get();
                  if (!me)
                      return;
                  if (error) {
                      me->m_videoRequested = false;
                      me->NextFrame([me] { me->Raise(AdEvent::FailedToLoad, AdType::RewardedAd); });
                      me->NoteLoadError(AdType::RewardedAd, *error);
                      return;
                  }
                  if (!ad) {
                      PrintStatus("Rewarded ad failed to load.");
                      me->NextFrame([me] { me->Raise(AdEvent::FailedToLoad, AdType::RewardedAd); });
                      me->m_videoRequested = false;
                      return;
                  }
                  PrintStatus("Rewarded ad loaded.");
                  me->m_rewarded = ad;
                  me->NextFrame([me] { me->Raise(AdEvent::Loaded, AdType::RewardedAd); });
                  me->reponseInfoRewarded = ad->GetResponseInfo();
                  me->m_videoRequested = false;
                  me->SubscribeFullScreen(*ad, AdType::RewardedAd, "Rewarded");
              });
}

void GoogleAdMobController::ShowRewardedAd(AdPlacement placement)
{
    // No event is raised here, so the caller gets neither VideoCompleted nor VideoFailed; it has
    // to ask isRewardedAdAvailable first if it waits for an outcome.
    if (!isRewardedAdAvailable()) {
        PrintStatus("Rewarded ad is not ready yet.");
        return;
    }
    RewardedAdListener::currentAd = placement;
    Analytics("ads_video_show");
    // A reward reported after the previous close leaves this flag set; without the reset the new
    // video would pay even if cancelled.
    RewardedAdListener::iswatchedAdSuccesfully = false;
    IsAdOnScreen_rewarded = true;
    // The job holds its own share of the ad, which keeps it alive even if m_rewarded is replaced
    // before the frame comes.
    NextFrame([this, ad = m_rewarded] {
        // Like every callback, the reward is taken on the next frame: one the network reports after the close comes
        // after the close's outcome and pays nothing.
        ad->Show([this](int amount) {
            NextFrame([amount] {
                PrintStatus("Rewarded Video granded a reward: " + std::to_string(amount));
                RewardedAdListener::iswatchedAdSuccesfully = true;
            });
        });
    });
}

void GoogleAdMobController::OpenWatchMoreVideos(AdPlacement placement) { WatchMoreVideosPopup::Open(placement, false); }

void GoogleAdMobController::OpenThanksForWatching(int coins, int rotate, int bomb, const std::string& parentScreen)
{
    ThanksForWatchingPopup::Open(coins, rotate, bomb, parentScreen);
}

void GoogleAdMobController::IncreaseAttemptCount()
{
    AdsAttemptCounter::IncreaseAttemptCount();
    PrepareInterstitial(); // the game-over screen has opened
}

// The counter is consulted even when sessionIncreaseOnly is set; that flag only forces the answer
// to false.
bool GoogleAdMobController::ShowAd(Ads_Location, bool sessionIncreaseOnly)
{
    const bool due = AdsAttemptCounter::DoDisplayAd();
    return due && !sessionIncreaseOnly;
}

// True means the show was asked for, not that an ad appeared: the outcome follows as Closed or
// FailedToShow.
bool GoogleAdMobController::ShowInterstitialAd()
{
    if (!isInterstitalLoaded() || IsremoveAdsDone()) {
        PrintStatus("Interstitial ad is not ready yet.");
        return false;
    }
    // Set before Show, because InterstitialEvent ignores a close or failure that arrives while
    // AdShowing is false.
    InterstitalAdListener::AdShowing = true;
    Analytics("ads_inter_show");
    // Numbers the shows so that an old timer cannot end a newer one. If this show is 4, its end
    // raises the count to 5 and the next show takes 6; a timer still holding 4 then does nothing.
    const unsigned show = ++m_interstitialShow;
    m_interstitialOpened = false;
    m_interstitial->Show({});
    // A show the network never answers must not keep the game-over screen waiting.
    Invoke("InterstitialShowTimeout", kShowTimeout, [this, show] {
        // An ad that has opened may stay up longer than 5 seconds, so the time-out applies only
        // before Opening.
        if (show == m_interstitialShow && InterstitalAdListener::AdShowing && !m_interstitialOpened) {
            PrintStatus("Interstitial ad neither opened nor failed; taken as failed.");
            Raise(AdEvent::FailedToShow, AdType::InterstitialAd);
        }
    });
    return true;
}

bool GoogleAdMobController::AdShowing() const { return InterstitalAdListener::AdShowing; }

// --- Events to the listeners ---

void GoogleAdMobController::Raise(AdEvent event, AdType type)
{
    // The banner listener is not told how shows end. The two handlers below get every event and
    // sort by type themselves; RewardedEvent also acts on the close of another type.
    if (bannerListener && event != AdEvent::FailedToShow && event != AdEvent::Closed)
        bannerListener->OnAdEvent(event, type);
    InterstitialEvent(event, type);
    RewardedEvent(event, type);
}

void GoogleAdMobController::InterstitialEvent(AdEvent event, AdType type)
{
    if (type != AdType::InterstitialAd)
        return;
    switch (event) {
    case AdEvent::Requested:
        InterstitalAdListener::AdShowing = false;
        Analytics("ads_inter_request");
        break;
    case AdEvent::Loaded:
        InterstitalAdListener::AdShowing = false;
        if (reponseInfoInterstitial) {
            CrashKey("inter_ad_response_id", reponseInfoInterstitial->responseId);
            CrashKey("inter_ad_adapter", reponseInfoInterstitial->adapterClassName);
        }
        Analytics("ads_inter_loaded");
        break;
    case AdEvent::FailedToLoad: {
        InterstitalAdListener::AdShowing = false;
        const LoadAdError error = loadAdErrorInterstitial.value_or(LoadAdError {});
        Analytics("adfailinfo_interstitial",
                  { { "domain", error.domain }, { "code", std::to_string(error.code) }, { "message", error.message } });
        break;
    }
    case AdEvent::Opening:
        m_interstitialOpened = true;
        Analytics("abtest_interstitial_open");
        CrashLine("admob_interstitial_open");
        break;
    case AdEvent::Closed:
    case AdEvent::FailedToShow:
        if (!InterstitalAdListener::AdShowing)
            break; // this show has ended already (its time-out, or a late report)
        InterstitalAdListener::AdShowing = false;
        ++m_interstitialShow; // the timeout of this show is void
        if (event == AdEvent::Closed)
            Analytics("ads_inter_close");
        else
            CrashLine("admob_inter_failtoshow");
        InterstitialEnded();
        break;
    default: break;
    }
}

// The next game over should find one ready: reload a second after the last one went.
void GoogleAdMobController::InterstitialEnded()
{
    Invoke("RequestAndLoadInterstitialAd", 1, [this] { RequestAndLoadInterstitialAd(); });
}

void GoogleAdMobController::PrepareInterstitial()
{
    // Schedules a load only when none is ready, waiting on either timer or under way, so a
    // repeated call does not disturb a load already planned.
    if (IsInitialized && !isInterstitalLoaded() && !IsInvoking("RequestAndLoadInterstitialAd")
        && !IsInvoking("LoadInterstitalAdsOnInit") && !m_interstitialLoading)
        InterstitialEnded();
}

void GoogleAdMobController::RewardedEvent(AdEvent event, AdType type)
{
    if (type == AdType::RewardedAd) {
        switch (event) {
        case AdEvent::Requested: Analytics("ads_video_request"); break;
        case AdEvent::Loaded:
            if (reponseInfoRewarded) {
                CrashKey("video_f_ad_response_id", reponseInfoRewarded->responseId);
                CrashKey("video_f_ad_adapter", reponseInfoRewarded->adapterClassName);
            }
            Analytics("ads_video_loaded");
            break;
        case AdEvent::FailedToLoad: {
            Analytics("ads_video_failtoload");
            const LoadAdError error = loadAdErrorRewarded.value_or(LoadAdError {});
            Analytics("adfailinfo_video", { { "domain", error.domain },
                                            { "code", std::to_string(error.code) },
                                            { "message", error.message },
                                            { "flag", "1" } });
            break;
        }
        case AdEvent::Closed:
        case AdEvent::FailedToShow: {
            // A close is not tested for this, because the code that raises it has already cleared
            // the flag.
            if (event == AdEvent::FailedToShow && !IsAdOnScreen_rewarded)
                break; // nothing of ours was on screen
            IsAdOnScreen_rewarded = false;
            // One outcome per video: the placement is spent, so a second close pays nobody.
            const AdPlacement placement = RewardedAdListener::currentAd;
            // Reset before the outcome is reported: if a listener starts another video from
            // VideoCompleted, the placement it sets is not wiped afterwards.
            RewardedAdListener::currentAd = AdPlacement::Other;
            // A reward followed by a close pays out; a close without one, or a failure to show,
            // ends in VideoFailed.
            const bool earned = event == AdEvent::Closed && RewardedAdListener::iswatchedAdSuccesfully;
            if (placement != AdPlacement::Other) {
                if (earned) {
                    Analytics("ads_video_rewarded");
                    if (auto* profile = UserProfile::Instance())
                        profile->UpdateTotalAdsSeen(false, static_cast<int>(placement));
                    RewardedAdListener::VideoCompleted(placement);
                } else {
                    Analytics("ads_video_cancel");
                    RewardedAdListener::VideoFailed(placement);
                }
            }
            Invoke("RequestAndLoadRewardedAd", 1, [this] { RequestAndLoadRewardedAd(); });
            break;
        }
        default: break;
        }
    }
    // Stands outside the type test, so the close of any ad clears the flag, and comes last because
    // the outcome above still reads it.
    if (event == AdEvent::Closed)
        RewardedAdListener::iswatchedAdSuccesfully = false;
}

// --- Pause, resume and coming back online ---

void GoogleAdMobController::OnApplicationPause(bool paused)
{
    PrintStatus(paused ? "The app went to the background." : "The app came back.");
    if (paused == m_isPauseCalled)
        return;
    // Recorded before the consent check, so a pause and its resume still pair up when consent is
    // given between them.
    m_isPauseCalled = paused;
    if (!ConsentGiven())
        return;
    m_mIsPaused = paused;
    RunInternetConnectionCheck(paused);
}

// Loads ads again after a lost connection. A pause while offline sets m_isInternetFlag; a later
// resume waits 3 seconds and, if online by then, clears the flag and loads. If still offline the
// flag stays for the next resume, and a resume with the flag unset loads nothing.
void GoogleAdMobController::RunInternetConnectionCheck(bool paused)
{
    CancelInvoke("InternetConnectionCheck");
    Invoke("InternetConnectionCheck", 0, [this, paused] {
        if (paused && !Online()) {
            m_isInternetFlag = true;
            return;
        }
        // Uses the same timer name, so the CancelInvoke above also stops this second wait when the
        // app is paused again.
        Invoke("InternetConnectionCheck", 3, [this, paused] {
            if (paused || !Online() || !m_isInternetFlag)
                return;
            m_isInternetFlag = false;
            if (IsInitialized)
                LoadAds();
            else
                InitAdmob();
        });
    });
}

} // namespace tessivo
