#pragma once

namespace tessivo {

// The ids the game and the screens report achievement progress under
// (AchievementLink::UpdateAchievementsProgress). 1 to 10 also reach the game
// services' own achievements; the others count only here. An achievement of
// the store names the ids that advance it.
namespace AchievementReport {
constexpr int ClassicGamePlayed = 1; // a game on the square board ended; value 1
constexpr int HexaGamePlayed = 2; // a game on another board ended; value 1
constexpr int DailyRewardCollected = 3;
constexpr int ClassicBestBeaten = 4;
constexpr int HexaBestBeaten = 5;
constexpr int CustomiseItemUnlocked = 6;
constexpr int ClassicRescueBomb = 7;
constexpr int HexaRescueBomb = 8;
constexpr int ClassicScore = 9; // the running game's total score, as a new value
constexpr int HexaScore = 10;
constexpr int GroupsBlasted = 11; // groups that blasted in one move
constexpr int RotatePowerUsed = 12;
constexpr int BombPowerUsed = 13;
constexpr int DaysPlayed = 14; // the played-days counter, as a new value
} // namespace AchievementReport

} // namespace tessivo
