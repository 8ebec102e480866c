#pragma once

#include "core/Event.h"
#include "core/SettingKey.h"
#include "core/WallClock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "profile/SessionInfo.h"
#include "profile/links/SessionLink.h"

#include <optional>
#include <string>

namespace tessivo {

// Decides when a play session begins: at app start, and when the app comes
// back after at least 2 minutes in the background. Each new session is counted
// overall and per local day in the stored settings, the first of a day adds a
// played day, and the session is published as a SessionInfo and through
// OnSessionChangedEvent.
class SessionManager final : public Component, public SessionLink {
    static inline Event<const SessionInfo&> s_sessionChanged;
    static inline Event<> s_adsExpire;

public:
    static SessionManager* Instance() { return Locator::Find<SessionManager>(); }
    static constexpr double backgroundSessionTerminationTime = 120; // seconds away that end a session
    static constexpr double AdsExpirySession = 3600; // seconds away after which ads count as expired

    // Every new session, after the stored settings and currentSessionInfo are
    // set. The cloud profile sync hears it: on a session that is not a fresh
    // launch it asks for the player's cloud row again.
    static inline Sink<const SessionInfo&> OnSessionChangedEvent { s_sessionChanged };
    // A resume after at least an hour away, after the new session opened.
    static inline Sink<> OnAdsExpireEvent { s_adsExpire };

    // Empty until the first session opens.
    const std::optional<SessionInfo>& GetSessionInfo() const { return currentSessionInfo; }
    double GetCurrentSessionLength() const;
    WallClock::TimePoint GetCurrentTime() const;
    int currentSessionCount() const override { return currentSessionInfo ? currentSessionInfo->currentSessionCount : 0; }

    void OnSessionChangedDetected(bool isFreshSession, double backgroundDuration);
    void CheckForNewSessionOnResume();
    void ReloadAds();

    // The app went to the background (true) or came back (false).
    void OnApplicationPause(bool paused);

    std::optional<SessionInfo> currentSessionInfo;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::optional<WallClock::TimePoint> StoredTime(const SettingKey<std::string>& key) const;
    void StoreTime(const SettingKey<std::string>& key, WallClock::TimePoint when) const;

    std::optional<WallClock::TimePoint> m_resumedAt;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
