/*
 * Tracks play sessions from app start, pause and resume, and keeps their times and counts in the
 * stored settings. A pause stores the time; a resume notes its own time and checks shortly after
 * whether the time away was long enough for a new session. Start and that check both end in
 * OnSessionChangedDetected, which works out the last session's length, updates the counters, fills
 * currentSessionInfo and then tells the listeners.
 */
#include "profile/scene/SessionManager.h"

#include "ads/AdsAttemptCounter.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/DateBinary.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/OrientationDetector.h"

namespace tessivo {

namespace {

// One counter per local day, keyed by year and day of the year.
SettingKey<int> DayKey(DateBinary::LocalDay day) { return setting::SessionsOnDay(day.year, day.dayOfYear); }

// Signed: the result is negative when the clock was set back between the two, and callers have to
// allow for that.
double SecondsBetween(WallClock::TimePoint from, WallClock::TimePoint to) { return std::chrono::duration<double>(to - from).count(); }

} // namespace

void SessionManager::Awake()
{
    ProvideOnce<SessionManager>();
    // Only the instance the locator holds offers the link, so a second one cannot take it over.
    if (Locator::Find<SessionManager>() == this)
        Locator::Provide<SessionLink>(this);
}

void SessionManager::OnEnable()
{
    m_connections.Add(OrientationDetector::OnAppPauseResumeHandle, [this](bool paused) { OnApplicationPause(paused); });
    m_dumpId = DumpRegistry::Add("session", [this] {
        // Stays an empty object until the first session opens, so a dump taken before Start holds
        // only "paused".
        nlohmann::json state = nlohmann::json::object();
        if (currentSessionInfo)
            state = { { "currentSessionCount", currentSessionInfo->currentSessionCount },
                      { "sessionCountOfDay", currentSessionInfo->sessionCountOfDay },
                      { "lastSessionLength", currentSessionInfo->lastSessionLength },
                      { "isFreshLaunchSession", currentSessionInfo->isFreshLaunchSession },
                      { "sessionBackgroundDuration", currentSessionInfo->sessionBackgroundDuration } };
        state["paused"] = Locator::Get<Settings>().Has(setting::SessionPauseTime);
        return state;
    });
}

// Before the first frame: a background stay left over from an earlier run is never measured.
void SessionManager::Start()
{
    Locator::Get<Settings>().Delete(setting::SessionPauseTime);
    OnSessionChangedDetected(true, 0);
}

void SessionManager::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    // The closing time is read by the next session to work out this one's length.
    StoreTime(setting::SessionLastClosedTime, GetCurrentTime());
}

void SessionManager::OnDestroy() { Locator::Withdraw<SessionLink>(this); }

WallClock::TimePoint SessionManager::GetCurrentTime() const { return Locator::Get<WallClock>().Now(); }

double SessionManager::GetCurrentSessionLength() const
{
    const auto opened = StoredTime(setting::SessionLastOpenedTime);
    return opened ? SecondsBetween(*opened, GetCurrentTime()) : 0;
}

std::optional<WallClock::TimePoint> SessionManager::StoredTime(const SettingKey<std::string>& key) const
{
    // A missing key and an unreadable text both give no value, but only the unreadable one is
    // logged.
    const Settings& settings = Locator::Get<Settings>();
    if (!settings.Has(key))
        return std::nullopt;
    const std::string text = settings.Get(key);
    auto when = DateBinary::FromText(text);
    if (!when)
        Log::Warning("sessions: the stored ", key.name, " \"", text, "\" is no time; taken as unknown");
    return when;
}

void SessionManager::StoreTime(const SettingKey<std::string>& key, WallClock::TimePoint when) const
{
    Locator::Get<Settings>().Set(key, DateBinary::ToText(when));
}

void SessionManager::OnSessionChangedDetected(bool isFreshSession, double backgroundDuration)
{
    Settings& settings = Locator::Get<Settings>();
    const WallClock::TimePoint now = GetCurrentTime();
    const int count = settings.Get(setting::CurrentSessionCount) + 1;
    AdsAttemptCounter::OnSessionUpdate(count);

    settings.BeginBatch();
    double lastLength = 0;
    // Both times must be read before the new opening time is stored below, or the length would be
    // measured from now. Opened at 10:00:00 and closed at 10:07:00 gives 420 seconds.
    const auto closed = StoredTime(setting::SessionLastClosedTime);
    const auto opened = StoredTime(setting::SessionLastOpenedTime);
    if (closed && opened) {
        // A clock set back between the two gives no length rather than a negative one.
        lastLength = std::max(0.0, SecondsBetween(*opened, *closed));
        // Only the day of the year is compared: a close on this date a year ago keeps its key.
        const DateBinary::LocalDay closedDay = DateBinary::LocalDayOf(*closed);
        // The counter of a day that is over is dropped: closed on day 45 and opened on day 46
        // deletes the key of day 45.
        if (closedDay.dayOfYear != DateBinary::LocalDayOf(now).dayOfYear)
            settings.Delete(DayKey(closedDay));
    }
    StoreTime(setting::SessionLastOpenedTime, now);
    settings.Set(setting::CurrentSessionCount, count);
    const auto dayKey = DayKey(DateBinary::LocalDayOf(now));
    const int before = settings.Get(dayKey);
    settings.Set(dayKey, before + 1);
    settings.EndBatch();
    // Zero earlier sessions today makes this the day's first. The played day is added before the
    // event below, because UserDataManager reads the total of played days when it hears it.
    if (before == 0)
        if (UserProfile* profile = UserProfile::Instance())
            profile->UpdateTotalPlayedDays(false);

    // Set before the event so that a listener asking GetSessionInfo already gets the new session.
    currentSessionInfo.emplace(count, before + 1, lastLength, isFreshSession, backgroundDuration);
    // Listeners get a copy, which stays unchanged even if one of them causes currentSessionInfo to
    // be replaced.
    const SessionInfo info = *currentSessionInfo;
    s_sessionChanged.Invoke(info);
    if (!isFreshSession)
        if (RemoteConfig* remote = Locator::Find<RemoteConfig>())
            remote->FetchDataAsync();
}

void SessionManager::OnApplicationPause(bool paused)
{
    if (paused) {
        // The pause time marks an absence still to be measured and is deleted after the check. The
        // closing time stays, so the last session's length ends at the pause and leaves out the
        // time away.
        StoreTime(setting::SessionPauseTime, GetCurrentTime());
        StoreTime(setting::SessionLastClosedTime, GetCurrentTime());
        return;
    }
    // Time away ends at the return, not at the check 0.1 s later.
    m_resumedAt = GetCurrentTime();
    Invoke("CheckForNewSessionOnResume", 0.1, [this] { CheckForNewSessionOnResume(); });
}

void SessionManager::CheckForNewSessionOnResume()
{
    // Without a stored pause there is no absence to measure.
    if (!Locator::Get<Settings>().Has(setting::SessionPauseTime))
        return;
    if (const auto paused = StoredTime(setting::SessionPauseTime)) {
        // A clock set back while away gives a negative time: no new session.
        const double away = SecondsBetween(*paused, m_resumedAt.value_or(GetCurrentTime()));
        // Both limits are inclusive and tested separately: 90 s away does nothing, 120 s opens a
        // session, and 3600 s opens a session and then expires the ads.
        if (away >= backgroundSessionTerminationTime)
            OnSessionChangedDetected(false, away);
        if (away >= AdsExpirySession)
            ReloadAds();
    }
    // Deleted whatever the outcome, even for an unreadable time, so one absence is not measured
    // twice.
    Locator::Get<Settings>().Delete(setting::SessionPauseTime);
    m_resumedAt.reset();
}

void SessionManager::ReloadAds() { s_adsExpire.Invoke(); }

} // namespace tessivo
