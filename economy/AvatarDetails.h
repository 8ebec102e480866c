#pragma once

#include "economy/ProductType.h"

#include <string>

namespace tessivo {

// One avatar. Its picture is named after the avatar number ("profile" stands
// for the player's own photo); the leaderboards read the number from the name.
struct AvatarDetails {
    int Id = 0;
    std::string AvatarImage;
    ProductType productType = ProductType::Coin;
    int Coins = 0;
};

} // namespace tessivo
