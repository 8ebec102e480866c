/*
 * Checks which game the home screen's icon shows, first from the resource catalogue and then from
 * downloaded icons. The fixture starts a controller and offers it as the CrossPromotionLink before
 * a test builds the menu. From then on a call to IconChange makes the icon pick again, and the
 * tests read the result from the component, its sprite and the stored last selection.
 */
#include "SpotAdHarness.h"

#include "core/SettingKeys.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "platform/render/ArtLibrary.h"
#include "shell/MenuFixture.h"
#include "shell/SpotAdMainScreen.h"

#include <gtest/gtest.h>

#include <set>

namespace tessivo {
namespace {

// The home screen's icon of one of our other games, over the real menu and the
// resource catalogue that ships with the app.
class SpotAdMainScreenTest : public test::MenuFixture {
protected:
    SpotAdMainScreenTest()
    {
        provided.Provide<ArtLibrary>(art);
        auto catalogue = resources.LoadText("DataFiles/SpotAdGameDetails");
        world.Run(catalogue ? *catalogue : std::string());
        provided.Provide<CrossPromotionLink>(*world.controller);
        // The clock has to move before the loop below, which reads the local list that this run
        // fills.
        world.clock.Advance(0.5); // the resource catalogue is read and the icon may show
        for (const SpotAdDetails& game : Spot().SpotAdDataList_Local) // the app's art, as the app registers it
            Sprites::Register({ .name = SpotAdController::ResourceIconName(*game.IconName), .width = 128, .height = 128 });
    }
    SpotAdController& Spot() { return *world.controller; }
    // Finds the component anew at each call and dereferences it unchecked, so MakeMenu has to come
    // first.
    SpotAdMainScreen& Icon() { return *Part("MainContainer/SpotAd").GetComponent<SpotAdMainScreen>(); }
    std::string Sprite() { return Part("MainContainer/SpotAd/Icon").GetComponent<Image>()->Sprite(); }

    test::SpotAdWorld world { settings };
    ArtLibrary art;
};

TEST_F(SpotAdMainScreenTest, BeforeTheCatalogueArrivesTheIconIsARandomResourceGameAndATapOpensTheOfflinePage)
{
    MakeMenu();
    Step(0.5);
    ASSERT_TRUE(Part("MainContainer/SpotAd").ActiveInHierarchy());
    std::set<std::string> shown;
    // Picks are random, so the test asks for no particular game, only that each one is in the list
    // and that 40 picks reach at least five different games.
    for (int i = 0; i < 40; ++i) {
        const std::string game = Icon().ShownGame();
        auto it = std::find_if(Spot().SpotAdDataList_Local.begin(), Spot().SpotAdDataList_Local.end(),
                               [&](const SpotAdDetails& g) { return g.GameId == game; });
        ASSERT_NE(it, Spot().SpotAdDataList_Local.end()) << game;
        EXPECT_EQ(Sprite(), SpotAdController::ResourceIconName(*it->IconName));
        EXPECT_EQ(settings.Get(setting::MoreGamesLastSelectedGameParent), game) << "the more-games page opens on it";
        shown.insert(game);
        Spot().IconChange(); // as the menu's refresh does
    }
    EXPECT_GE(shown.size(), 5u) << "a fresh pick at every refresh, over the whole list";

    Tap("MainContainer/SpotAd");
    Step(1);
    EXPECT_EQ(stack->PeekScreenName(), "MoreGamesOfflineFinal");
}

TEST_F(SpotAdMainScreenTest, OnceAvailableTheCachedIconShowsAndAMissingOneKeepsThePicture)
{
    MakeMenu();
    Step(0.5);
    SpotAdDetails cached, missing;
    cached.GameId = "HEXLINK";
    cached.IconName = "hexlink_icon.png";
    missing.GameId = "STARSORT";
    missing.IconName = "starsort_icon.png";
    world.Cache("Icon", "hexlink_icon.png", "SpotAdIcons/hexlink_icon.png");
    // The state is set by hand in place of a download. With a single game in the parent list the
    // random pick is certain.
    Spot().isSpotAdAvailable = true;

    Spot().ParentGameList = { cached };
    Spot().IconChange();
    EXPECT_EQ(Icon().ShownGame(), "HEXLINK");
    EXPECT_EQ(Sprite(), "spotad/icon/hexlink_icon.png");
    EXPECT_NE(art.Find("spotad/icon/hexlink_icon.png"), nullptr);

    Spot().ParentGameList = { missing };
    Spot().IconChange();
    EXPECT_EQ(Icon().ShownGame(), "HEXLINK");
    EXPECT_EQ(Sprite(), "spotad/icon/hexlink_icon.png");
    // The pick is stored even though its icon could not be loaded, so the stored game and the
    // shown game differ here: STARSORT against HEXLINK.
    EXPECT_EQ(settings.Get(setting::MoreGamesLastSelectedGameParent), "STARSORT");

    Spot().ParentGameList.clear(); // nothing to pick: nothing changes
    Spot().IconChange();
    EXPECT_EQ(settings.Get(setting::MoreGamesLastSelectedGameParent), "STARSORT");
}

} // namespace
} // namespace tessivo
