/*
 * Runs a day-long timer out of the settings store alone: the start time is saved as text, and
 * elapsed seconds are worked out afresh from the wall clock whenever a method is called, so the
 * timer survives a restart. One method starts or ends the day; the other reads the same start time
 * and uses a stored flag to open its screen once per timer.
 */
#include "economy/scene/DailyPuzzleTimers.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "profile/DateBinary.h"
#include "shell/StackManager.h"

#include <chrono>

namespace tessivo {

namespace {

std::optional<double> SecondsSinceTimer()
{
    const Settings& stored = Locator::Get<Settings>();
    if (!stored.Has(setting::DailypuzzleTimer))
        return std::nullopt;
    const auto started = DateBinary::FromText(stored.Get(setting::DailypuzzleTimer));
    if (!started)
        return std::nullopt;
    return std::chrono::duration<double>(Locator::Get<WallClock>().Now() - *started).count();
}

} // namespace

void DailyPuzzleTimers::Daily_Puzzle_timer()
{
    Settings& stored = Locator::Get<Settings>();
    stored.BeginBatch();
    if (stored.Has(setting::DailypuzzleTimer)) {
        DpEnableTime = SecondsSinceTimer().value_or(0);
        // Exactly 86400 seconds still counts as running. Expiry only deletes the start time, so a
        // new day begins on the next call, which takes the else branch.
        if (DpEnableTime > 86400) {
            stored.Delete(setting::DailyPuzzleLastPlayedMode);
            stored.Delete(setting::DailypuzzleTimer);
            stored.Delete(setting::NewDailyPuzlePopUp);
            stored.Delete(setting::CoinUsed);
            stored.Delete(setting::IsDailyChallangeOpened);
            stored.Set(setting::Remaining1hourDp, 0);
        }
    } else {
        stored.Set(setting::NewDailyPuzlePopUp, 0);
        stored.Set(setting::CoinUsed, 0);
        stored.Set(setting::DailypuzzleTimer, DateBinary::ToText(Locator::Get<WallClock>().Now()));
        // A flag that is already stored is kept; the expiry branch has reset it to 0 by then.
        if (!stored.Has(setting::Remaining1hourDp))
            stored.Set(setting::Remaining1hourDp, 0);
    }
    stored.EndBatch();
}

void DailyPuzzleTimers::Remaining_1HourDailyChalange_popup()
{
    Settings& stored = Locator::Get<Settings>();
    const auto elapsed = SecondsSinceTimer();
    // 82800 seconds is 23 hours, or 86400 - 3600: at 82799 nothing opens, at 82800 the screen
    // does.
    if (stored.Get(setting::Remaining1hourDp) != 0 || !elapsed || *elapsed < 82800)
        return;
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("DailyChallengeEnable", false, true);
    stored.Set(setting::Remaining1hourDp, 1);
}

} // namespace tessivo
