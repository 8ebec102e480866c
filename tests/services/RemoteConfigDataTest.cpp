/*
 * Tests the record of remote values: its defaults against the data file, and how it takes in JSON
 * text or single values. Each value is judged by itself, so a bad one is skipped and its
 * neighbours still count. Comparing ToJson output covers the whole record at once, including
 * fields a case does not name.
 */
#include "services/RemoteConfigData.h"
#include "BuildPaths.h"

#include "core/Locator.h"
#include "core/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tessivo {
namespace {

TEST(RemoteConfigData, DataFileHoldsEveryValueBuiltIntoTheCode)
{
    Resources resources(TESSIVO_DATA_SOURCE_DIR);
    Locator::Scope scope;
    scope.Provide<Resources>(resources);
    const RemoteConfigData fromFile = RemoteConfigData::BuiltIn();
    // Same values, same keys, same order: a key missing from either side shows.
    EXPECT_EQ(fromFile.ToJson(), RemoteConfigData {}.ToJson());
    // The count is taken from the file itself, because a key missing from it would be hidden by
    // the default that BuiltIn falls back on.
    const auto file = nlohmann::json::parse(*resources.LoadText("config/RemoteConfigData"));
    EXPECT_EQ(file.size(), 31u);
    EXPECT_EQ(fromFile.second_review_reward, "coin_100,bombpower_1 ") << "the trailing blank is part of the value";
}

TEST(RemoteConfigData, BadValuesKeepWhatWasThere)
{
    RemoteConfigData data;
    data.ReadJson(R"({"classic_rescuecount": 5, "hexamode_unlockscore": "lots", "giftbarreward_lvlcomplt": 3,
                      "no_such_key": 1, "first_review_score": 1.5})");
    EXPECT_EQ(data.classic_rescuecount, 5);
    EXPECT_EQ(data.hexamode_unlockscore, 250);
    EXPECT_EQ(data.giftbarreward_lvlcomplt, "coin_100,bombpower_1");
    EXPECT_EQ(data.first_review_score, 500);
    // Neither an array nor broken text may reset the record: the 5 read earlier has to survive
    // both.
    data.ReadJson("[1, 2]");
    data.ReadJson("{ broken");
    EXPECT_EQ(data.classic_rescuecount, 5);
}

TEST(RemoteConfigData, AValueOutsideItsRangeOrBeyond32BitsKeepsTheCurrentOne)
{
    struct Case {
        const char* key;
        nlohmann::json value;
        bool taken;
    } cases[] = {
        { "hexamode_unlockscore", "500", true }, // the service hands values over as text
        { "hexamode_unlockscore", 4294967546LL, false }, // not read as 250
        { "hexamode_unlockscore", "4294967546", false },
        { "classic_rescuecoins", -1, false },
        { "classic_rescuecount", 0, true },
        { "rotategiftbar_count", 0, false },
        { "bombgiftbar_count", 1, true },
        { "spotad_housead_landscapebanner_change_speed", 0, false },
        { "giftblock_probability", 100, true },
        { "giftblock_probability", 101, false },
        { "nativereview_google_enabled", 2, false },
        { "nativereview_google_enabled", 1, true },
        { "first_review_score", "5e2", false },
        { "spotad_swipeanimation_speed", 6, false },
    };
    for (const Case& c : cases) {
        // A new record for each case, so an accepted value cannot affect the next comparison.
        RemoteConfigData data;
        const std::string before = data.ToJson();
        EXPECT_EQ(data.Apply(c.key, c.value), c.taken) << c.key << " = " << c.value;
        if (!c.taken) {
            EXPECT_EQ(data.ToJson(), before) << c.key << " = " << c.value;
        }
    }
}

} // namespace
} // namespace tessivo
