/*
 * Turns game events, user properties and screen changes into calls on an AnalyticsService. Event
 * methods build a name and JSON parameters and end in Send, which drops them unless a service is
 * set and FirebaseController reports ready. Once-only events also keep a mark in the stored
 * Settings, written just before sending. OnEnable connects two sources: the Firebase start, which
 * switches collection on after a delay, and the screen stack, whose changes become delayed
 * screen_view events. Delayed calls hold a weak reference to m_alive, so one that fires after
 * destruction does nothing.
 */
#include "services/Analytics.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "online/GameUser.h"
#include "services/AnalyticsService.h"
#include "services/FirebaseController.h"

#include <charconv>

namespace tessivo {

namespace {
constexpr double kInitializeDelay = 0.5;
constexpr double kScreenViewDelay = 0.4;
constexpr double kSessionTimeout = 60;

// The whole text must be a number: "12" gives 12, while "12a", an empty text or a value too large
// for int gives the fallback.
int ToInt(const std::string& text, int fallback)
{
    int value = fallback;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}
} // namespace

const char* Analytics::Name(UserProperty property)
{
    // Indexed by the enum's value, so the order must match UserProperty: a property added there
    // needs its name at the same position here.
    static const char* const names[] = { "Video_Watcher",    "Adwatcher_AVG",          "Levelcomplete",         "Reward_Video_Watcher",
                                         "Rescue_Video_Watcher", "Banner_Ad_Clicker",  "Interstitial_Ad_Clicker", "Ads_UserType",
                                         "GDPR_UserType",    "PlayServicesFlag",       "ScoreAchieved" };
    return names[static_cast<int>(property)];
}

const char* Analytics::Name(VirtualCurrency currency) { return currency == VirtualCurrency::Coin ? "Coin" : "Ticket"; }

Analytics::Analytics(AnalyticsService* service, DelayedCall after, std::function<GameUser()> userType)
    : m_service(service), m_after(std::move(after)), m_userType(std::move(userType))
{
}

Analytics::~Analytics() { *m_alive = false; }

Analytics& Analytics::Fallback()
{
    // With neither service nor timer, Send drops its events and no delayed call is ever scheduled.
    static Analytics silent(nullptr, {});
    return silent;
}

void Analytics::OnEnable(Screens screens)
{
    // Dropping the old connections first keeps a second OnEnable from handling each event twice.
    OnDisable();
    m_screens = std::move(screens);
    m_connections.Add(FirebaseController::OnFirebaseInitializedEvent, [this] {
        if (m_after)
            m_after(kInitializeDelay, [this, alive = std::weak_ptr<bool>(m_alive)] {
                // Tested before any member is touched, as the object may be gone when the delay
                // ends. OnDisable doesn't cancel a call already waiting.
                if (!alive.expired())
                    InitializeFirebaseAnalytics();
            });
    });
    if (m_screens.changed)
        m_connections.Add(*m_screens.changed, [this](bool isSpawn, const std::string& name) { OnScreenChangedEvent(isSpawn, name); });
}

void Analytics::OnEnable() { OnEnable(Screens {}); }

void Analytics::OnDisable() { m_connections.Clear(); }

// Events are dropped here, not queued: one sent too early is lost unless its caller asks again.
void Analytics::Send(const std::string& name, const nlohmann::json& parameters)
{
    if (m_service && FirebaseController::Ready())
        m_service->LogEvent(name, parameters);
}

// Marks the key as it answers, so callers must test readiness and the service first. Called
// earlier in the condition, it would use up the one chance on an event that Send then drops.
bool Analytics::FirstTime(const SettingKey<int>& key)
{
    auto& stored = Locator::Get<Settings>();
    if (stored.Get(key) == 1)
        return false;
    stored.Set(key, 1);
    return true;
}

void Analytics::LogFirebaseEvent(const std::string& eventName) { Send(eventName); }

void Analytics::LogEventWithSingleParameter(const std::string& eventName, const std::string& parameterName, const std::string& value)
{
    Send(eventName, { { parameterName, value } });
}

void Analytics::LogEventWithMultipleParameters(const std::string& eventName, const nlohmann::json& parameters) { Send(eventName, parameters); }

void Analytics::LogWatchVideo_Rescue(const std::string& Mode) { Send("watchvideo_rescue", { { "mode", Mode } }); }

void Analytics::LogremoveAdsClickedEvent(const std::string& Mode) { Send("removeads_clicked", { { "screen", Mode } }); }

void Analytics::LogModePlayedEvent(const std::string& modesPlayed) { Send("mode_played", { { "mode", modesPlayed } }); }

// The once-only events count as sent only when they reached the service, so
// one asked for before consent goes out later.
void Analytics::TutorialStart()
{
    if (FirebaseController::Ready() && m_service && FirstTime(setting::TutorialBegin))
        Send("tutorial_begin");
}

void Analytics::TutorialEnd()
{
    if (FirebaseController::Ready() && m_service && FirstTime(setting::TutorialEnd))
        Send("tutorial_complete");
}

void Analytics::LogLevelCompletedEvent(const std::string& mode, const std::string& levelNo)
{
    // The mode is the parameter's name, not its value: mode "classic" with level "7" sends
    // {"classic": "level-7"}.
    Send("level_completed", { { mode, "level-" + levelNo } });
}

// Stores the highest level reported for this event. With 4 stored, level 5 is sent and becomes the
// new mark; replaying 3 or 5 then sends nothing.
void Analytics::LogOnceAbove(const SettingKey<int>& event, int levelNo)
{
    if (!FirebaseController::Ready() || !m_service)
        return;
    auto& stored = Locator::Get<Settings>();
    if (levelNo <= stored.Get(event))
        return;
    stored.Set(event, levelNo);
    Send(event.name, { { "levelname", "level-" + std::to_string(levelNo) } });
}

void Analytics::LogPowerUsedEvent(const std::string& power, const std::string& mode) { Send("power_used_" + power, { { "gamemode", mode } }); }

void Analytics::LogWatchVideoOtherLocationEvent(const std::string& Location) { Send("watchvideo_other_location", { { "location", Location } }); }

void Analytics::LogCustomizeEvent(const std::string& customizeType, const std::string& id) { Send("customization", { { customizeType, id } }); }

void Analytics::LogFirstLevelPlayedEvent()
{
    if (FirebaseController::Ready() && m_service && FirstTime(setting::LogFirstLevelPlayedEvent))
        Send("first_level_finished");
}

void Analytics::LogChapterCompletedEvent(const std::string& chapterNo)
{
    // The key is built from the chapter number, so each chapter has its own once-only mark.
    if (FirebaseController::Ready() && m_service && FirstTime(setting::ChapterCompleted(chapterNo)))
        Send("chapter_completed", { { "chapter", "chapter-" + chapterNo } });
}

void Analytics::LogVirtualCurrencySpent(VirtualCurrency currency, const std::string& item, int value)
{
    LogVirtualCurrencySpent(std::string(Name(currency)), item, value);
}

void Analytics::LogVirtualCurrencySpent(const std::string& currency, const std::string& item, int value)
{
    Send("spend_virtual_currency", { { "virtual_currency_name", currency }, { "item_name", item }, { "value", value } });
}

void Analytics::LogAdFailInfo(const std::string& event, const std::string& domain, int code, const std::string& message)
{
    // A failure without a domain or a message is not sent at all, whatever its code.
    if (message.empty() || domain.empty())
        return;
    Send(event, { { "domain", domain }, { "code", code }, { "message", message } });
}

void Analytics::LogVideoAdsFailInfo(const std::string& domainInfo, int errorCode, const std::string& message, int flag)
{
    LogAdFailInfo(flag == 1 ? "adfailinfo_video" : "boost_adfailinfo_video", domainInfo, errorCode, message);
}

void Analytics::LogBannerAdsFailInfo(const std::string& domainInfo, int errorCode, const std::string& message)
{
    LogAdFailInfo("adfailinfo_banner", domainInfo, errorCode, message);
}

void Analytics::LogInterstitialAdsFailInfo(const std::string& domainInfo, int errorCode, const std::string& message)
{
    LogAdFailInfo("adfailinfo_interstitial", domainInfo, errorCode, message);
}

void Analytics::SetUserProperty(UserProperty property, const std::string& value) { SetUserProperty(std::string(Name(property)), value); }

void Analytics::SetUserProperty(const std::string& property, const std::string& value)
{
    if (m_service && FirebaseController::Ready())
        m_service->SetUserProperty(property, value);
}

void Analytics::LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters)
{
    // The ad listeners hand their load failures over as texts; they go out
    // through the failure calls, with the code as a number and empty details dropped.
    auto get = [&](const char* key) {
        // The first pair with the key wins; a missing key reads as empty text, which ToInt turns
        // into its fallback.
        for (const auto& [k, v] : parameters)
            if (k == key)
                return v;
        return std::string();
    };
    if (name == "adfailinfo_video" || name == "boost_adfailinfo_video") {
        // A plain video failure without a readable flag counts as 1 and keeps its name; any other
        // flag sends it as boost_adfailinfo_video. The boost name passes 2, so it stays as it is.
        LogVideoAdsFailInfo(get("domain"), ToInt(get("code"), 0), get("message"), name == "adfailinfo_video" ? ToInt(get("flag"), 1) : 2);
        return;
    }
    if (name == "adfailinfo_banner" || name == "adfailinfo_interstitial") {
        LogAdFailInfo(name, get("domain"), ToInt(get("code"), 0), get("message"));
        return;
    }
    // Starts as an object so that an empty list sends {} and not null. Values stay texts, and a
    // repeated key keeps its last value.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : parameters)
        json[key] = value;
    Send(name, json);
}

void Analytics::InitializeFirebaseAnalytics()
{
    if (!m_service || !FirebaseController::Ready())
        return;
    // Without a userType function the check is skipped and collection goes on for everyone.
    if (m_userType && m_userType() != GameUser::Live)
        return;
    m_service->SetAnalyticsCollectionEnabled(true);
    m_service->SetSessionTimeoutDuration(kSessionTimeout);
}

// An opened screen reports its own name, a closed one the name now on top. Each change takes a new
// number, and only the newest is still valid when its delay ends: open "Shop" as 1 and return to
// "Home" as 2 within 0.4 s, and only "Home" is sent.
void Analytics::OnScreenChangedEvent(bool isSpawn, const std::string& screenName)
{
    localScreenName = screenName;
    localIsSpawn = isSpawn;
    if (localScreenName.empty())
        return;
    const std::string name = localIsSpawn ? localScreenName : (m_screens.top ? m_screens.top() : std::string());
    localScreenName.clear();
    // Compares with the last screen accepted, even if its view is still waiting, so a repeat
    // neither restarts the delay nor sends twice.
    if (name.empty() || name == PreScreenName)
        return;
    PreScreenName = name;
    const unsigned routine = ++m_viewRoutine;
    if (!m_after)
        return;
    m_after(kScreenViewDelay, [this, routine, name, alive = std::weak_ptr<bool>(m_alive)] {
        // The expiry test must come first, since m_viewRoutine belongs to the object.
        if (alive.expired() || routine != m_viewRoutine)
            return;
        if (!m_service || !FirebaseController::Ready()) {
            PreScreenName.clear(); // not reported, so the same screen may be reported once the service runs
            return;
        }
        Send("screen_view", { { "screen_name", name } });
    });
}

} // namespace tessivo
