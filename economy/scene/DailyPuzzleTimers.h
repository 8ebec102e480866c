#pragma once

namespace tessivo {

// The daily puzzle's timers, kept for the profile. Nothing in the game starts them: the daily puzzle is not
// offered, so they stay idle. Both read the device's clock.
struct DailyPuzzleTimers {
    // Seconds since "Dailypuzzle_Timer", as the last Daily_Puzzle_timer found them.
    static inline double DpEnableTime = 0;

    // Starts the day's timer when none runs; a timer more than a day old ends the day's puzzle.
    static void Daily_Puzzle_timer();
    // An hour before the day ends, once: opens "DailyChallengeEnable". A missing or unreadable timer shows nothing.
    static void Remaining_1HourDailyChalange_popup();
};

} // namespace tessivo
