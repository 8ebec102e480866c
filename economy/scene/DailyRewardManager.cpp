/*
 * Decides once per local calendar day whether the daily reward and the daily challenge can be
 * taken. Both store the day of the year and the year of the last collection, and compare that pair
 * with today through the same helpers. The reward manager also publishes itself as the link other
 * code asks, and repeats its check when the app resumes.
 */
#include "economy/scene/DailyRewardManager.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "shell/OrientationDetector.h"

namespace tessivo {

namespace {

Settings& Stored() { return Locator::Get<Settings>(); }

// Tells a key that was never stored from a stored 0, which the due check needs.
std::optional<int> StoredInt(const SettingKey<int>& key)
{
    if (!Stored().Has(key))
        return std::nullopt;
    return Stored().Get(key);
}

void StoreToday(const SettingKey<int>& dayKey, const SettingKey<int>& yearKey)
{
    const DateBinary::LocalDay today = LocalToday();
    Settings& stored = Stored();
    stored.BeginBatch();
    stored.Set(dayKey, today.dayOfYear);
    stored.Set(yearKey, today.year);
    stored.EndBatch();
}

} // namespace

DateBinary::LocalDay LocalToday() { return DateBinary::LocalDayOf(Locator::Get<WallClock>().Now()); }

// The year test covers the turn of the year: stored day 365 of 2023 against day 1 of 2024 gives 1
// - 365 = -364, yet 2023 < 2024 makes it due.
bool IsDayDue(std::optional<int> storedDay, int storedYear, DateBinary::LocalDay today)
{
    return !storedDay || today.dayOfYear - *storedDay > 0 || storedYear < today.year;
}

// Over an even draw from 1 to 100 the bounds give 20% for 150 coins, 20% for 100, 30% for 50, and
// 15% for each power.
RewardData DailyRewardForDraw(int draw)
{
    if (draw <= 20)
        return { GameDataType::Coin, 150 };
    if (draw <= 40)
        return { GameDataType::Coin, 100 };
    if (draw <= 70)
        return { GameDataType::Coin, 50 };
    if (draw <= 85)
        return { GameDataType::RotatePower, 1 };
    return { GameDataType::BombPower, 1 };
}

void DailyRewardManager::Awake()
{
    ProvideOnce<DailyRewardManager>();
    // Only the registered instance publishes the link, so a duplicate cannot replace it.
    if (Locator::Find<DailyRewardManager>() == this)
        Locator::Provide<DailyRewardLink>(this);
}

void DailyRewardManager::OnEnable()
{
    CheckAvailability();
    m_connections.Add(OrientationDetector::OnAppPauseResumeHandle, [this](bool paused) {
        if (!paused)
            CheckAvailability();
    });
}

void DailyRewardManager::OnDisable() { m_connections.Clear(); }

void DailyRewardManager::OnDestroy()
{
    // Withdraws the link only if it still points here, leaving another instance's link alone.
    if (Locator::Find<DailyRewardLink>() == this)
        Locator::Withdraw<DailyRewardLink>(this);
}

void DailyRewardManager::CheckAvailability()
{
    // This check only opens the reward; closing is left to DailyRewardCollected. A missing year
    // reads as 1, earlier than any real year, so it counts as due.
    if (IsDayDue(StoredInt(setting::LastDailyRewardCollectedDay), StoredInt(setting::LastDailyRewardCollectedYear).value_or(1), LocalToday()))
        m_available = true;
    if (m_available)
        Stored().Delete(setting::NextDailyRewardDate);
}

void DailyRewardManager::DailyRewardCollected()
{
    m_available = false;
    Settings& stored = Stored();
    stored.BeginBatch();
    StoreToday(setting::LastDailyRewardCollectedDay, setting::LastDailyRewardCollectedYear);
    // The date written is 24 hours ahead, while the due check goes by calendar day: collected at
    // 20:00, the reward opens again after midnight.
    stored.Set(setting::NextDailyRewardDate, DateBinary::ToText(Locator::Get<WallClock>().Now() + std::chrono::hours(24)));
    stored.EndBatch();
}

void DailyChallengeManager::OnEnable()
{
    isDailyChallengeAvailable = IsDayDue(StoredInt(setting::LastDailyChallengeCollectedDay),
        StoredInt(setting::LastDailyChallengeCollectedYear).value_or(1), LocalToday());
}

void DailyChallengeManager::DailyChallengeCollected()
{
    isDailyChallengeAvailable = false;
    StoreToday(setting::LastDailyChallengeCollectedDay, setting::LastDailyChallengeCollectedYear);
}

} // namespace tessivo
