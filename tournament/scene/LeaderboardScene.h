#pragma once

namespace tessivo {

// The template components of the leaderboard and the tournament's result screens.
void RegisterLeaderboardComponents();

} // namespace tessivo
