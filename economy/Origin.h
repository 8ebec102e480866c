#pragma once

namespace tessivo {

// Where the current shop flow was opened from.
enum class Origin {
    powerPurchase1 = 0,
    powerPurchase2 = 1,
    keyPurchase = 2,
    customiseThemePurchase = 3,
    customiseFontPurchase = 4,
    customiseAvatarPurchase = 5,
    customiseTilePurchase = 6,
    profile = 7,
    GamePlay = 8,
    none = 9,
};

} // namespace tessivo
