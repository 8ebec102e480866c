#pragma once

#include "economy/ProductType.h"

#include <string>

namespace tessivo {

// One board theme of the shop. Id is its position in the catalogue list.
struct ThemeDetails {
    int Id = 0;
    ProductType productType = ProductType::Coin;
    int Coins = 0;
    std::string ThemeImage; // sprite name
    int tileId = 0;
};

} // namespace tessivo
