#pragma once

#include "profile/GameDataType.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// One reward of the gift reward screen: what it grants and how much.
struct GiftReward {
    GameDataType kind = GameDataType::Coin;
    int value = 0;
    std::string name; // as the remote value wrote it
};

// The remote value "giftbarreward_lvlcomplt": entries "name_value" joined by
// ",". Names are read without regard to case: "coin", "undopower" (rotate
// powers) and "bombpower". An entry that is not a known name and a whole
// positive number is left out and logged, so a mistyped remote value grants
// nothing rather than the wrong thing.
std::vector<GiftReward> ParseGiftRewards(std::string_view text);

} // namespace tessivo
