#pragma once

#include "core/Event.h"
#include "profile/Achievements.h"
#include "profile/DateBinary.h"
#include "shell/Singleton.h"
#include "economy/links/DailyRewardLink.h"

#include <optional>

namespace tessivo {

// The device's local date now (the app's wall clock, the TZ of the process).
DateBinary::LocalDay LocalToday();

// Due when nothing was collected yet, when today's day of the year is past the
// stored one, or when the stored year is earlier than this one. A stored year
// later than this one blocks until the day of the year passes the stored day.
bool IsDayDue(std::optional<int> storedDay, int storedYear, DateBinary::LocalDay today);

// The reward of a draw from 1 to 100: 150, 100 or 50 coins, a rotate or a bomb power.
RewardData DailyRewardForDraw(int draw);

// Whether today's daily reward is still to be taken. Checked when enabled and
// at every return from the background; once found, the reward stays open
// until it is collected.
class DailyRewardManager final : public Singleton<DailyRewardManager>, public DailyRewardLink {
public:
    bool isDailyRewardAvailable() const override { return m_available; }
    bool DailyRewardAvailable() const { return m_available; }
    // Stores today as collected; the reward is closed until the next local day.
    void DailyRewardCollected();
    void CheckAvailability();


protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool m_available = false;
    Connections m_connections;
};

// The daily challenge's timer: built like the daily reward's, and started by nothing.
class DailyChallengeManager final : public Singleton<DailyChallengeManager> {
public:
    bool isDailyChallengeAvailable = false;
    bool DailyChallengeAvailable() const { return isDailyChallengeAvailable; }
    void DailyChallengeCollected();


protected:
    void OnEnable() override;
};

} // namespace tessivo
