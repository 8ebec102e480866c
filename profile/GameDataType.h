#pragma once

namespace tessivo {

// Kinds of rewardable items.
enum class GameDataType { Coin = 0, RotatePower = 1, BombPower = 2, HintPower = 3, SwapImagePower = 4, DeletePower = 5 };

} // namespace tessivo
