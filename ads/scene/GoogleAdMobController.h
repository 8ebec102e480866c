#pragma once

#include "ads/AdController.h"
#include "ads/AdType.h"
#include "core/SettingKeys.h"
#include "engine/Component.h"
#include "platform/ads/ScriptedAdSdk.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class AdsConsentController;
class BannerAdListener;

// The one place that talks to the ad network. It starts the network once the
// player has accepted the app's consent screen (and the consent SDK has had
// its say), keeps at most one banner, interstitial and rewarded video, builds
// every request, shows the full-screen ads on request and reports every
// network callback, on the next frame, to the three listeners.
class GoogleAdMobController final : public Component, public AdController {
public:
    static GoogleAdMobController* Instance() { return Locator::Find<GoogleAdMobController>(); }

    // Configuration, set before the first frame.
    AdSdk* sdk = nullptr;
    std::string providerName = "none"; // what the dump calls the network
    AdsConsentController* consentController = nullptr;
    Ref<BannerAdListener> bannerListener;
    SettingKey<int> removeAdsPrefName = setting::RemoveAds;
    SettingKey<int> gdprPrefName = setting::GDPRPopup;
    std::string bannerAdId = "ca-app-banner", interstitialAdId = "ca-app-interstitial", rewardedAdId = "ca-app-rewarded";

    void InitAdmob();
    void LoadAds();
    void RequestBannerAd();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    bool IsBannerAdAvailable() const;
    void SetPersonalizeStatus();
    void OpenPrivacyOptions();
    AdRequest CreateAdRequest() const;
    bool IsremoveAdsDone() const;
    bool isInterstitalLoaded() const;
    // A video still marked on screen is taken as closed.
    void CheckStatusforAdClosedEvent();
    // Loads an interstitial a second from now unless one is ready or on its way.
    void PrepareInterstitial();

    // AdController.
    bool isRewardedAdAvailable() const override;
    bool VideoRequested() const override { return m_videoRequested; }
    void ShowRewardedAd(AdPlacement placement) override;
    void OpenWatchMoreVideos(AdPlacement placement) override;
    void OpenThanksForWatching(int coins, int rotate, int bomb, const std::string& parentScreen) override;
    void IncreaseAttemptCount() override;
    bool ShowAd(Ads_Location location, bool sessionIncreaseOnly) override;
    bool ShowInterstitialAd() override;
    bool AdShowing() const override;
    bool videoWatchedForThisLevel() const override { return m_videoWatchedForThisLevel; }
    void SetVideoWatchedForThisLevel(bool watched) override { m_videoWatchedForThisLevel = watched; }
    bool isBannerShowing() const override;
    Event<bool>& BannerAdStatusChanged() override;

    // The app went to the background (true) or came back (false).
    void OnApplicationPause(bool paused);

    // State the listeners and the driver read.
    static inline std::optional<bool> s_isInitialized; // none: not started; false: starting; true: started
    bool isConsentUser = false;
    bool AdsBlockerDetected = false;
    bool IsInitialized = false;
    bool IsAdOnScreen_rewarded = false;
    int npaValue = 0;
    int personalizeReads = 0; // how often the personalised-ads choice was read
    std::optional<ResponseInfo> reponseInfoBanner, reponseInfoInterstitial, reponseInfoRewarded;
    std::optional<LoadAdError> loadAdErrorBanner, loadAdErrorInterstitial, loadAdErrorRewarded;
    BannerView* bannerView() const { return m_banner.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitializeGoogleMobileAds();
    void StartAfterConsent();
    static bool Online();
    bool ConsentGiven() const;
    void NextFrame(std::function<void()> job);
    void NoteLoadError(AdType type, const LoadAdError& error);
    void Raise(AdEvent event, AdType type);
    void RewardedEvent(AdEvent event, AdType type);
    void InterstitialEvent(AdEvent event, AdType type);
    void Analytics(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters = {}) const;
    void SubscribeFullScreen(FullScreenAd& ad, AdType type, const char* label);
    void InterstitialEnded();
    void RunInternetConnectionCheck(bool paused);

    std::unique_ptr<BannerView> m_banner;
    std::shared_ptr<FullScreenAd> m_interstitial, m_rewarded;
    bool m_videoRequested = false;
    bool m_videoWatchedForThisLevel = false;
    bool m_consentRefreshed = false;
    bool m_isPauseCalled = false, m_mIsPaused = false, m_isInternetFlag = false;
    unsigned m_interstitialShow = 0;
    bool m_interstitialOpened = false, m_interstitialLoading = false;
    Event<bool> m_noBanner;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
