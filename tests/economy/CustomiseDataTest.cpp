/*
 * Checks that the catalogue in the source data is consistent and that bad input gives usable data
 * plus an error in the log. The shipped catalogue goes through Load, which finds its files by the
 * Resources provided in the Locator; damaged XML goes straight to FromXml. LogCapture collects the
 * messages that both tests check.
 */
#include "core/Locator.h"
#include "core/Log.h"
#include "core/LogCapture.h"
#include "core/Resources.h"
#include "economy/CustomiseData_Scriptable.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessivo {

namespace {
// An id equal to its position can serve as an index into the list. A failed ASSERT leaves just
// this helper, so the caller still goes on to the other lists.
template <typename Item>
void ExpectIdsArePositionsWithOneDefaultOn(const std::vector<Item>& items, const char* kind)
{
    ASSERT_FALSE(items.empty()) << kind;
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].Id, static_cast<int>(i)) << kind;
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const Item& item) { return item.productType == ProductType::DefaultOn; }), 1)
        << kind << ": exactly one item is selected from the start";
}
} // namespace

TEST(CustomiseDataTest, TheShippedCatalogueHasOneDefaultOfEachKindAndIdsAtTheirPositions)
{
    Resources resources(TESSIVO_DATA_SOURCE_DIR);
    Locator::Scope provided;
    provided.Provide<Resources>(resources);
    LogCapture log;
    auto data = CustomiseData_Scriptable::Load();
    EXPECT_TRUE(log.Lines().empty());
    ExpectIdsArePositionsWithOneDefaultOn(data.ThemeDataList, "themes");
    ExpectIdsArePositionsWithOneDefaultOn(data.BlockDataList, "blocks");
    ExpectIdsArePositionsWithOneDefaultOn(data.AvatarDataList, "avatars");
    EXPECT_EQ(data.AvatarDataList[0].AvatarImage, "profile");
}

TEST(CustomiseDataTest, BadCataloguesAreLoggedAndReadSafely)
{
    LogCapture log;
    auto broken = CustomiseData_Scriptable::FromXml("<CustomiseData><Themes>", "broken");
    EXPECT_TRUE(broken.ThemeDataList.empty());
    EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));

    // Cleared so that the messages looked for below cannot come from the broken document.
    log.Clear();
    // Id 5 stands at position 0 and is read as 0; the second item's Id 1 matches its position, so
    // only its productType is at fault.
    auto odd = CustomiseData_Scriptable::FromXml(
        "<CustomiseData><Themes><Theme Id='5' productType='DefaultOn'/><Theme Id='1' productType='Free'/></Themes></CustomiseData>", "odd");
    ASSERT_EQ(odd.ThemeDataList.size(), 2u);
    EXPECT_EQ(odd.ThemeDataList[0].Id, 0);
    EXPECT_EQ(odd.ThemeDataList[0].productType, ProductType::DefaultOn);
    EXPECT_EQ(odd.ThemeDataList[1].productType, ProductType::Coin); // an unknown kind grants nothing
    EXPECT_TRUE(log.Contains("is at position 0", LogLevel::Error));
    EXPECT_TRUE(log.Contains("no known productType", LogLevel::Error));

    Resources empty("/nonexistent");
    Locator::Scope provided;
    provided.Provide<Resources>(empty);
    log.Clear();
    EXPECT_TRUE(CustomiseData_Scriptable::Load().AvatarDataList.empty());
    EXPECT_TRUE(log.Contains("missing", LogLevel::Error));
}

} // namespace tessivo
