#pragma once

#include "economy/ProductType.h"

#include <string>

namespace tessivo {

// One block skin of the shop. Id is its position in the catalogue list.
struct CustomizeBlockDetails {
    int Id = 0;
    ProductType productType = ProductType::Coin;
    int Coins = 0;
    std::string BlockImage; // sprite name
    std::string tileText;
};

} // namespace tessivo
