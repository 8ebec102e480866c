#include "economy/scene/DailyPuzzleTimers.h"

#include "core/Locator.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "profile/DateBinary.h"
#include "shell/StackManager.h"

#include <chrono>

namespace tessivo {

namespace {

constexpr const char* kTimer = "Dailypuzzle_Timer";
constexpr const char* kHourShown = "Remaining1hour_Dp";

std::optional<double> SecondsSinceTimer()
{
    const Settings& stored = Locator::Get<Settings>();
    if (!stored.Has(kTimer))
        return std::nullopt;
    const auto started = DateBinary::FromText(stored.GetString(kTimer));
    if (!started)
        return std::nullopt;
    return std::chrono::duration<double>(Locator::Get<WallClock>().Now() - *started).count();
}

} // namespace

void DailyPuzzleTimers::Daily_Puzzle_timer()
{
    Settings& stored = Locator::Get<Settings>();
    stored.BeginBatch();
    if (stored.Has(kTimer)) {
        DpEnableTime = SecondsSinceTimer().value_or(0);
        if (DpEnableTime > 86400) {
            for (const char* key : { "DailyPuzzleLastPlayedMode", kTimer, "NewDailyPuzlePopUp", "CoinUsed", "isDailyChallangeOpened" })
                stored.Delete(key);
            stored.SetInt(kHourShown, 0);
        }
    } else {
        stored.SetInt("NewDailyPuzlePopUp", 0);
        stored.SetInt("CoinUsed", 0);
        stored.SetString(kTimer, DateBinary::ToText(Locator::Get<WallClock>().Now()));
        if (!stored.Has(kHourShown))
            stored.SetInt(kHourShown, 0);
    }
    stored.EndBatch();
}

void DailyPuzzleTimers::Remaining_1HourDailyChalange_popup()
{
    Settings& stored = Locator::Get<Settings>();
    const auto elapsed = SecondsSinceTimer();
    if (stored.GetInt(kHourShown) != 0 || !elapsed || *elapsed < 82800)
        return;
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("DailyChallengeEnable", false, true);
    stored.SetInt(kHourShown, 1);
}

} // namespace tessivo
