#pragma once

#include "core/Event.h"
#include "services/links/AnalyticsLink.h"
#include "services/ServiceTimer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tessivo {

class AnalyticsService;
enum class GameUser;

// What players do, as events and user properties of the analytics service,
// and each screen they see. Nothing passes before the service reported ready
// (FirebaseController::Ready): calls of earlier, before consent among them,
// are dropped, so no event leaves the device before the player agreed.
// Once-only events remember in the stored settings that they were sent.
class Analytics final : public AnalyticsLink {
public:
    enum class UserProperty {
        Video_Watcher,
        Adwatcher_AVG,
        Levelcomplete,
        Reward_Video_Watcher,
        Rescue_Video_Watcher,
        Banner_Ad_Clicker,
        Interstitial_Ad_Clicker,
        Ads_UserType,
        GDPR_UserType,
        PlayServicesFlag,
        ScoreAchieved,
    };
    enum class VirtualCurrency { Coin, Ticket };
    static const char* Name(UserProperty property);
    static const char* Name(VirtualCurrency currency);

    // The screen stack as the views need it: its open and close event, and the name on top.
    struct Screens {
        Sink<bool, const std::string&>* changed = nullptr;
        std::function<std::string()> top;
    };

    // service: null drops everything (the stand-in while nobody provides one).
    Analytics(AnalyticsService* service, DelayedCall after, std::function<GameUser()> userType = {});
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;
    static Analytics& Fallback();

    // Listens for the service's start and, given, the screen stack.
    void OnEnable(Screens screens);
    void OnEnable();
    void OnDisable();

    void LogFirebaseEvent(const std::string& eventName);
    void LogClassicLevelStart(const std::string& eventName) { LogFirebaseEvent(eventName); }
    void LogClassicLevelEnd(const std::string& eventName) { LogFirebaseEvent(eventName); }
    void LogAbTestRewardedVideoEvent(const std::string& eventName) { LogFirebaseEvent(eventName); }
    void LogEventWithoutParameters(const std::string& eventName) { LogFirebaseEvent(eventName); }
    void LogEventWithSingleParameter(const std::string& eventName, const std::string& parameterName, const std::string& value);
    void LogEventWithMultipleParameters(const std::string& eventName, const nlohmann::json& parameters);
    void LogWatchVideo_Rescue(const std::string& Mode);
    void LogremoveAdsClickedEvent(const std::string& Mode);
    void LogModePlayedEvent(const std::string& modesPlayed);
    void TutorialStart();
    void TutorialEnd();
    void LogLevelCompletedEvent(const std::string& mode, const std::string& levelNo);
    void LogNewLevelStartEvent(int levelNo) { LogOnceAbove("level_start", levelNo); }
    void LogNewLevelEndEvent(int levelNo) { LogOnceAbove("level_end", levelNo); }
    void LogNewLevelFailEvent(int levelNo) { LogOnceAbove("level_fail", levelNo); }
    void LogPowerUsedEvent(const std::string& power, const std::string& mode);
    void LogWatchVideoOtherLocationEvent(const std::string& Location) override;
    void LogCustomizeEvent(const std::string& customizeType, const std::string& id) override;
    void LogFirstLevelPlayedEvent();
    void LogChapterCompletedEvent(const std::string& chapterNo);
    void LogVirtualCurrencySpent(VirtualCurrency currency, const std::string& item, int value);
    void LogVideoAdsFailInfo(const std::string& domainInfo, int errorCode, const std::string& message, int flag);
    void LogBannerAdsFailInfo(const std::string& domainInfo, int errorCode, const std::string& message);
    void LogInterstitialAdsFailInfo(const std::string& domainInfo, int errorCode, const std::string& message);
    void SetUserProperty(UserProperty property, const std::string& value);

    // The profile's, the shops' and the ad controller's calls.
    void SetUserProperty(const std::string& property, const std::string& value) override;
    void LogVirtualCurrencySpent(const std::string& currency, const std::string& item, int value) override;
    void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters = {}) override;

    // 0.5 s after the service's start: collection on, sessions end after 60 s, for live users.
    void InitializeFirebaseAnalytics();
    void OnScreenChangedEvent(bool isSpawn, const std::string& screenName);

    std::string localScreenName;
    bool localIsSpawn = true;
    std::string PreScreenName;

private:
    void Send(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());
    void LogAdFailInfo(const std::string& event, const std::string& domain, int code, const std::string& message);
    void LogOnceAbove(const char* event, int levelNo);
    // True the first time key is seen at 0 (or not 1); it is then set to 1.
    bool FirstTime(const std::string& key);

    AnalyticsService* m_service;
    DelayedCall m_after;
    std::function<GameUser()> m_userType;
    Screens m_screens;
    Connections m_connections;
    unsigned m_viewRoutine = 0; // the waiting view's number; a newer one stops it
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
