#pragma once

namespace tessivo {

class GameObject;

// Opens the leaderboard screen over the stack. From the game-over flow (a game
// just ended, or the menu enabled after one) it is told so before its first
// frame, so it can offer the best-score panel of the board just played.
GameObject* OpenLeaderboard(bool fromGameOver);

} // namespace tessivo
