#pragma once

#include <string>
#include <utility>

namespace tessivo {

// One content line of an offer: "coin", "bomb" or "rotate" and its amount.
// Other words are kept as written; nothing acts on them.
struct PurchaseRewards {
    PurchaseRewards(std::string type, int value)
        : rewardtype(std::move(type))
        , rewardvalue(value)
    {
    }

    std::string rewardtype;
    int rewardvalue = 0;

    bool operator==(const PurchaseRewards&) const = default;
};

} // namespace tessivo
