/*
 * Runs ParseGiftRewards over a table of texts and checks the kinds and amounts it returns, in
 * order, and how many lines it logs.
 */
#include "gameplay/screen/GiftRewards.h"

#include "core/LogCapture.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(GiftRewards, NamesReadWithoutRegardToCaseAndBadEntriesLeftOut)
{
    struct Case {
        const char* text;
        std::vector<std::pair<GameDataType, int>> expected;
        int warnings;
    };
    // An entry needs a known kind and a whole number above zero. Each of the seven bad entries in
    // the fourth text costs one log line, while the blank entry between two commas costs none.
    const Case cases[] = {
        // The built-in value: coins and a bomb, not 101 coins.
        { "coin_100,bombpower_1", { { GameDataType::Coin, 100 }, { GameDataType::BombPower, 1 } }, 0 },
        { "Coin_50,UndoPower_2", { { GameDataType::Coin, 50 }, { GameDataType::RotatePower, 2 } }, 0 },
        { " BOMBPOWER_3 ,, coin_7", { { GameDataType::BombPower, 3 }, { GameDataType::Coin, 7 } }, 0 },
        { "gems_5,coin,coin_,coin_x,coin_-3,coin_1.5,bombpower_0", {}, 7 },
        { "", {}, 0 },
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto rewards = ParseGiftRewards(c.text);
        std::vector<std::pair<GameDataType, int>> got;
        for (const GiftReward& r : rewards)
            got.emplace_back(r.kind, r.value);
        EXPECT_EQ(got, c.expected) << c.text;
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.warnings) << c.text;
    }
}

} // namespace
} // namespace tessivo
