#pragma once

namespace tessivo {

// Kinds of coin movement; each feeds one lifetime total.
enum class CoinType { freeCoins = 0, spentCoins = 1, purchasedCoins = 2 };

} // namespace tessivo
