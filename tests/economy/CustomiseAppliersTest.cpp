/*
 * Checks how the theme and block appliers paint elements of the game screen from what the profile
 * owns and the settings select. Own stores the selection; Element builds an inactive object, adds
 * graphic and applier, then switches it on, and the applier paints the graphic. An element already
 * on screen takes a new theme or mode when ThemeChanged is raised. The sprite lists of the two
 * boards are static, so the fixture's destructor empties them for the next test.
 */
#include "CustomiseSceneFixture.h"

#include "economy/CustomizeShopEvents.h"
#include "economy/scene/BlockCustomizer.h"
#include "economy/scene/ThemeCustomizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/boards/GridManager.h"

namespace tessivo::test {
namespace {

class CustomiseAppliersTest : public CustomiseSceneFixture {
protected:
    ~CustomiseAppliersTest() override
    {
        SquareGridManager::squareBlocksSprite.clear();
        HexaGridManager::hexBlocksSprite.clear();
    }

    // An element of the game screen with its applier, as a template would build it.
    template <typename Applier, typename Graphic>
    Graphic* Element(const std::string& sprite, const std::string& id = {})
    {
        GameObject* o = scene.CreateObject("element", canvas);
        // Kept inactive until the sprite and the ID are set, so the applier does not start on a
        // graphic without its look or with an empty ID.
        o->SetActive(false);
        auto* graphic = o->AddComponent<Graphic>();
        if constexpr (std::is_same_v<Graphic, Image>)
            graphic->SetSprite(sprite);
        else
            graphic->SetOutlineWidth(2); // an outline to colour
        if constexpr (std::is_same_v<Applier, ThemeCustomizer>)
            o->AddComponent<ThemeCustomizer>()->ID = id;
        else
            o->AddComponent<BlockCustomizer>();
        o->SetActive(true);
        return graphic;
    }
    const GameplayTheme& Look(int position) const { return profile->gameplayThemeData.ThemeDataList.at(position); }
};

TEST_F(CustomiseAppliersTest, TheThemeIsTheFirstOwnedAndSelectedOne)
{
    // In the first case the key of 5 is written before that of 2, yet 2 is expected, so the order
    // of writing does not count. In the last, the keys hold 2 and 0, and -1 stands for no current
    // theme.
    const struct {
        const char* name;
        std::vector<std::string> owned;
        std::vector<std::pair<int, std::string>> keys;
        int current;
    } cases[] = {
        { "two selected: the earlier", { "0", "2", "5" }, { { 5, "1" }, { 2, "1" } }, 2 },
        { "selected but not owned", { "0", "5" }, { { 2, "1" }, { 5, "1" } }, 5 },
        { "a key other than 1 is no selection", { "0", "2" }, { { 2, "2" }, { 0, "0" } }, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the element is built, as the applier reads the selection when its object
        // is switched on.
        Own(CustomiseKind::Theme, c.owned, c.keys);
        Image* bg = Element<ThemeCustomizer, Image>("before", "GameplayBG");
        EXPECT_EQ(bg->Owner().GetComponent<ThemeCustomizer>()->currentThemeId, c.current);
        EXPECT_EQ(bg->Sprite(), c.current < 0 ? "before" : Look(c.current).bg_Image) << "no current theme keeps the look";
        bg->Owner().Destroy();
    }
}

TEST_F(CustomiseAppliersTest, TextsTakeTheLooksColoursAndTheEighthLookAWhiteOutline)
{
    Own(CustomiseKind::Theme, { "0", "6", "7" }, { { 6, "1" } });
    Text* best = Element<ThemeCustomizer, Text>("", "BestScoreTextColor");
    Text* free = Element<ThemeCustomizer, Text>("", "FreeOutlineColor");
    EXPECT_EQ(best->GetColor(), Look(6).bestscoreTextColor);
    EXPECT_EQ(best->OutlineColor(), Look(6).scoreTextOutlineColor);
    EXPECT_EQ(free->OutlineColor(), Look(6).freeOutlineTextColor);

    ASSERT_NE(Look(7).scoreTextOutlineColor, Color::White()) << "the rule shows only on a look with another outline";
    // Both themes stay owned, but Own also removes the key of 6; left at 1, it would win over 7 as
    // the earlier one.
    Own(CustomiseKind::Theme, { "0", "6", "7" }, { { 7, "1" } });
    CustomizeShopEvents::ThemeChanged();
    EXPECT_EQ(best->GetColor(), Look(7).bestscoreTextColor);
    EXPECT_EQ(best->OutlineColor(), Color::White());
}

TEST_F(CustomiseAppliersTest, TheGoalMarkerIsTheBirdOnTheSquareBoardAndTheFlowerOnTheHexagonalOne)
{
    Own(CustomiseKind::Theme, { "0", "3" }, { { 3, "1" } });
    Image* marker = Element<ThemeCustomizer, Image>("before", "bird_flower_icon");
    EXPECT_EQ(marker->Sprite(), Look(3).goalBird_icon);
    profile->thisMode = GameMode::ClassicHexa;
    CustomizeShopEvents::ThemeChanged();
    EXPECT_EQ(marker->Sprite(), Look(3).goalFlower_icon);
    // If both pictures were the same, the check after the change of mode would pass without the
    // mode being read.
    EXPECT_NE(Look(3).goalBird_icon, Look(3).goalFlower_icon);
}

TEST_F(CustomiseAppliersTest, CellsShowTheirColourInTheSkinOfTheBoardBeingPlayed)
{
    Own(CustomiseKind::Block, { "0", "2" }, { { 2, "1" } });
    // The number before the underscore is the skin, the one after it the colour: with skin 2
    // selected, Square0_3 becomes Square2_3.
    const struct {
        GameMode mode;
        const char* sprite;
        const char* shown;
    } cases[] = {
        { GameMode::ClassicSquare, "Square0_3", "Square2_3" },
        { GameMode::ClassicHexa, "Hexa0_3", "Hexa2_3" },
        { GameMode::ClassicSquare, "Gift_9", "Gift_9" },       // gifts keep their look
        { GameMode::ClassicSquare, "White_3", "White_3" },     // and so do white cells
        { GameMode::ClassicSquare, "Square0_12", "Square0_12" }, // a colour the skin has no picture for
        { GameMode::ClassicHexa, "HexaGift_9", "HexaGift_9" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        profile->thisMode = c.mode;
        // Emptied so that what the lists hold afterwards was put there by this cell's repaint.
        SquareGridManager::squareBlocksSprite.clear();
        HexaGridManager::hexBlocksSprite.clear();
        Image* cell = Element<BlockCustomizer, Image>(c.sprite);
        EXPECT_EQ(cell->Sprite(), c.shown);
        // HexaGift_9 keeps its look too but still refills the lists, so it is checked with the
        // ordinary cells; Gift_9 alone leaves them empty.
        if (std::string(c.sprite) != "Gift_9") {
            // Every repaint but a gift's refills both boards' lists from the skin.
            EXPECT_EQ(SquareGridManager::squareBlocksSprite, profile->customizedBlocks[2].blockImage);
            EXPECT_EQ(HexaGridManager::hexBlocksSprite, profile->hex_customizedBlocks[2].blockImage);
        } else {
            EXPECT_TRUE(SquareGridManager::squareBlocksSprite.empty());
        }
        cell->Owner().Destroy();
    }
}

TEST_F(CustomiseAppliersTest, ASkinBeyondThePictureListsKeepsEveryLook)
{
    Own(CustomiseKind::Block, { "0", "5" }, { { 5, "1" } });
    // Two entries leave positions 0 and 1, so the selected skin 5 has no pictures to take.
    profile->gameplayThemeData.SquareBlocksDataList.resize(2);
    profile->customizedBlocks.resize(2);
    // A marker entry shows that the list was neither emptied nor refilled.
    SquareGridManager::squareBlocksSprite = { "kept" };
    Image* cell = Element<BlockCustomizer, Image>("Square0_3");
    EXPECT_EQ(cell->Sprite(), "Square0_3");
    EXPECT_EQ(SquareGridManager::squareBlocksSprite, std::vector<std::string> { "kept" });
}

} // namespace
} // namespace tessivo::test
