#pragma once

namespace tessivo {

// The current play session, built once when it opens and only read after.
// Durations are in seconds.
struct SessionInfo {
    SessionInfo(int currentSessionCount, int sessionCountOfDay, double lastSessionLength, bool isFreshLaunchSession,
                double sessionBackgroundDuration)
        : currentSessionCount(currentSessionCount), sessionCountOfDay(sessionCountOfDay), lastSessionLength(lastSessionLength),
          isFreshLaunchSession(isFreshLaunchSession), sessionBackgroundDuration(sessionBackgroundDuration)
    {
    }

    int currentSessionCount; // 1 for the first since install
    int sessionCountOfDay; // 1 for the first of this local calendar day
    double lastSessionLength; // the previous session, opening to last close; 0 when unknown
    bool isFreshLaunchSession; // opened at app start rather than on a resume
    double sessionBackgroundDuration; // time away before this session; 0 for a fresh launch
};

} // namespace tessivo
