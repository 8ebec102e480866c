#pragma once

namespace tessivo {

// How a customisation item is obtained.
enum class ProductType {
    DefaultOn = 0,  // owned and selected from the start
    DefaultOff = 1, // owned from the start, not selected
    Video = 2,
    Coin = 3,
};

inline bool IsOwnedFromStart(ProductType type) { return type == ProductType::DefaultOn || type == ProductType::DefaultOff; }

} // namespace tessivo
