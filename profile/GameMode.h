#pragma once

namespace tessivo {

// Only the two boards are ever played; the other values are kept for saved data.
enum class GameMode { ClassicSquare = 0, ClassicHexa = 1, LevelMode = 2, Multiplayer = 3 };

} // namespace tessivo
