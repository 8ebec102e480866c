/*
 * Spawns strips of house games on a bare screen root, through HouseAdSpawner or from templates,
 * and checks their sizes, the games they hold and the screen a tap opens. The games come from the
 * controller's ParentGameList, so a test calls Games before it spawns a strip. Frame then lets the
 * strip build its cells, and Step lets timed resizes, banner turns and screen changes happen.
 * Controller flags, remote data and settings carry over from one step of a test to the next, so
 * the order of steps matters.
 */
#include "SpotAdHarness.h"

#include "core/SettingKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/render/ArtLibrary.h"
#include "services/links/ConnectivityLink.h"
#include "shell/MenuFixture.h"
#include "wsa/scene/GamePlayAds.h"
#include "wsa/scene/HouseAds.h"
#include "wsa/scene/LevelcompleteAds.h"
#include "wsa/scene/RedirectToStorePopup.h"
#include "wsa/scene/SpotAdsSetting.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

// The strips of our games over the real templates, on a screen root 600 wide,
// with a shown list whose first game has its icons cached.
class HouseAdsTest : public test::MenuFixture {
protected:
    // world.controller is dereferenced only after world.Run(), and the art library and
    // connectivity link are provided before it; keep that order when adding services.
    HouseAdsTest()
    {
        RegisterSpotAdComponents();
        provided.Provide<ArtLibrary>(art).Provide<ConnectivityLink>(connectivity);
        world.Run();
        provided.Provide<CrossPromotionLink>(*world.controller);
        Spot().isSpotAdAvailable = true;
        // Only hexlink gets art here, so the other games show what a strip does without it. The
        // landscape copy is cached under the icon's stem with .jpg in place of .png.
        world.Cache("Icon", "hexlink_icon.png", "SpotAdIcons/hexlink_icon.png");
        world.Cache("LandscapeIcon", "hexlink_icon.jpg", "SpotAdIcons/hexlink_icon.png");
        root = scene.CreateObject("LevelFailedPopup", canvas);
        RectOf(*root).SetSizeDelta({ 600, 1280 });
    }
    SpotAdController& Spot() { return *world.controller; }
    // Replaces the parent list with the first count names, so count must be at most 6, the length
    // of names. The first game becomes id HEXLINK with icon hexlink_icon.png.
    void Games(std::size_t count)
    {
        static const char* names[] = { "hexlink", "glowpipes", "marblemaze", "starsort", "wordweave", "kidspaint" };
        Spot().ParentGameList.clear();
        for (std::size_t i = 0; i < count; ++i) {
            SpotAdDetails game;
            game.GameId = SpotAdCsv::Upper(names[i]);
            game.IconName = std::string(names[i]) + "_icon.png";
            Spot().ParentGameList.push_back(game);
        }
    }
    // Invokes the click directly, without a pointer position. Cells are named by game id and the
    // lookup is dereferenced, so the strip must already have built a cell for gameId.
    void TapCell(GameObject& strip, const std::string& gameId)
    {
        strip.FindInDescendants(gameId)->GetComponent<Button>()->OnClick.Invoke();
        Step(0.5);
    }

    test::SpotAdWorld world { settings };
    ArtLibrary art;
    RecordingConnectivityLink connectivity;
    GameObject* root = nullptr;
};

TEST_F(HouseAdsTest, EachStripIsSizedToItsGamesWithinTheRoomAtStartAndAfterTheResize)
{
    struct Case {
        std::size_t games;
        float gameplayStart, gameplayResized, levelStart, levelResized;
    };
    // The widths fit a per-game rule capped at the root's 600. Gameplay starts at 105 a game and
    // gains 40 on the resize: 2 games give 210, then 250. Level strips take 135 a game plus 30
    // from the start: 2 give 300, none give 30. Six games would pass 600 in each column.
    for (const Case& c : std::vector<Case> { { 6, 600, 600, 600, 600 }, { 2, 210, 250, 300, 300 }, { 0, 0, 40, 30, 30 } }) {
        SCOPED_TRACE(c.games);
        Games(c.games);
        GameObject* gameplay = HouseAdSpawner::SpawnGameplayBannerAds(*root);
        GameObject* level = HouseAdSpawner::SpawnLevelCompleteBannerAds(*root);
        ASSERT_TRUE(gameplay && level);
        Frame();
        auto* gameplayRow = gameplay->GetComponent<GamePlayAds>();
        auto* levelRow = level->GetComponent<LevelcompleteAds>();
        EXPECT_FLOAT_EQ(gameplayRow->Width(), c.gameplayStart);
        EXPECT_FLOAT_EQ(levelRow->Width(), c.levelStart);
        // The gameplay row's delayed resize falls within this step, so the start widths have to be
        // read before it.
        Step(0.25);
        EXPECT_FLOAT_EQ(gameplayRow->Width(), c.gameplayResized);
        EXPECT_FLOAT_EQ(levelRow->Width(), c.levelResized);
        EXPECT_EQ(gameplayRow->Games().size(), c.games);
        EXPECT_FLOAT_EQ(RectOf(*level).Size().y, 120);
        EXPECT_FLOAT_EQ(RectOf(*gameplay).Size().y, 100);
        // A level strip already on the root would be returned again by the spawner, and the next
        // case would then measure this case's games.
        gameplay->Destroy();
        level->Destroy();
        Frame();
    }
}

TEST_F(HouseAdsTest, TheSpawnersPlaceNothingWithoutACatalogueOrWithAdsRemovedAndOneLevelStripPerScreen)
{
    Games(2);
    GameObject* first = HouseAdSpawner::SpawnLevelCompleteBannerAds(*root);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(HouseAdSpawner::SpawnLevelCompleteBannerAds(*root), first) << "a screen shown twice gets one strip";
    GameObject* gameplay = HouseAdSpawner::SpawnGameplayBannerAds(*root);
    EXPECT_NE(HouseAdSpawner::SpawnGameplayBannerAds(*root), gameplay) << "each call adds a gameplay strip";

    // A popup type for this screen picks the landscape banner, once one may show.
    world.remote.data.spotad_housead_type_popup = "levelfailedpopup_1;";
    // The entry pairs the lower-case screen name with type 1. It matches by object name, which is
    // why fresh is also called LevelFailedPopup, while the unlisted GameOver gets type 0.
    Spot().IsSpotAdLandscapeIconAvailable = true;
    EXPECT_EQ(HouseAdSpawner::SpawnLevelCompleteBannerAds(*root), first) << "the strip already placed stands";
    GameObject* other = scene.CreateObject("GameOver", canvas);
    EXPECT_EQ(HouseAdSpawner::SpawnLevelCompleteBannerAds(*other)->Name(), "HouseAds_Levelcomplete") << "type 0 on another root";
    GameObject* fresh = scene.CreateObject("LevelFailedPopup", canvas);
    EXPECT_EQ(HouseAdSpawner::SpawnLevelCompleteBannerAds(*fresh)->Name(), "HouseAdsLandscape");

    Spot().IsSpotAdLandscapeIconAvailable = false;
    Spot().isSpotAdAvailable = false;
    // Newly made objects keep the one-strip-per-screen rule out of the level checks, since root
    // already holds a strip.
    EXPECT_EQ(HouseAdSpawner::SpawnLevelCompleteBannerAds(*scene.CreateObject("A", canvas)), nullptr);
    EXPECT_EQ(HouseAdSpawner::SpawnGameplayBannerAds(*root), nullptr);
    // Availability comes back first, so that RemoveAds alone accounts for the null results below.
    Spot().isSpotAdAvailable = true;
    Spot().RemoveAds = true;
    EXPECT_EQ(HouseAdSpawner::SpawnLevelCompleteBannerAds(*scene.CreateObject("B", canvas)), nullptr);
    EXPECT_EQ(HouseAdSpawner::SpawnGameplayBannerAds(*root), nullptr);
}

TEST_F(HouseAdsTest, AnIconTapAsksAboutItsGameOnlineAndSaysThereIsNoConnectionOffline)
{
    Games(2);
    GameObject* strip = HouseAdSpawner::SpawnLevelCompleteBannerAds(*root);
    Frame();
    EXPECT_EQ(strip->FindInDescendants("HEXLINK")->GetComponent<Image>()->Sprite(), "spotad/icon/hexlink_icon.png");
    EXPECT_EQ(strip->FindInDescendants("GLOWPIPES")->GetComponent<Image>()->Sprite(), "icon_games") << "no cached icon: the template's";

    TapCell(*strip, "GLOWPIPES");
    ASSERT_EQ(stack->PeekScreenName(), "RedirectHouseAdPopup");
    EXPECT_EQ(stack->PeekScreen()->GetComponent<RedirectToStorePopup>()->GameId, "GLOWPIPES");
    stack->OnBackButtonPressed(true);
    Step(1);

    // The strip was built online and is not spawned again, so this shows that the connection is
    // checked at the tap.
    connectivity.online = false;
    TapCell(*strip, "HEXLINK");
    EXPECT_EQ(stack->PeekScreenName(), "ConnectionLostPopup");
}

TEST_F(HouseAdsTest, TheSettingsStripAddsTheGamesItLacksAndAsksThroughTheWarningScreen)
{
    Games(3);
    // GLOWPIPES already stands in Content, so it keeps its first place and is not added twice; the
    // missing games follow in catalogue order. The inactive Cell is the model for added cells and
    // does not count as a game.
    auto node = Templates::Parse(R"(<Object name="Row"><RectTransform/>
        <SpotAdsSetting Content="Content" DummyContent="Content/Cell" ScrollRect="."/>
        <Object name="Content"><RectTransform/><Object name="GLOWPIPES"><RectTransform/></Object>
          <Object name="Cell" active="false"><RectTransform/><Image sprite="icon_games"/><Button/></Object></Object></Object>)", "row");
    ASSERT_TRUE(node);
    GameObject* row = Templates::Build(*node, scene, root);
    Frame();
    EXPECT_EQ(row->GetComponent<SpotAdsSetting>()->Games(), (std::vector<std::string> { "GLOWPIPES", "HEXLINK", "MARBLEMAZE" }));
    // MARBLEMAZE is an added cell and so has a Button; the GLOWPIPES object in the template has
    // none to tap.
    TapCell(*row, "MARBLEMAZE");
    ASSERT_EQ(stack->PeekScreenName(), "RedirectionWarningScreen");
    EXPECT_EQ(stack->PeekScreen()->GetComponent<RedirectToStorePopup>()->GameId, "MARBLEMAZE");
}

TEST_F(HouseAdsTest, TheLandscapeBannerTurnsThroughTheGamesAndRetriesOneWhoseBannerIsMissing)
{
    Games(3); // only the first has its landscape banner cached
    // Each Step of 2.1 below runs just past this interval of 2 and so covers one turn.
    world.remote.data.spotad_housead_landscapebanner_change_speed = 2;
    settings.Set(setting::LandscapeHouseAdsDispalyNo, 7); // past the end: from the first again
    GameObject* strip = Templates::Instantiate("HouseAdsLandscape", root, &scene);
    GameObject& banner = *strip->Find("Banner");
    Frame();
    EXPECT_EQ(banner.Name(), "HEXLINK");
    // The setting holds the index of the game to try next: showing game 0 stores 1, and a failed
    // try leaves it at 1.
    EXPECT_EQ(settings.Get(setting::LandscapeHouseAdsDispalyNo), 1);
    Step(2.1);
    Step(2.1);
    EXPECT_EQ(banner.Name(), "HEXLINK") << "GLOWPIPES has no banner: it stays, and is tried again";
    EXPECT_EQ(settings.Get(setting::LandscapeHouseAdsDispalyNo), 1);
    world.Cache("LandscapeIcon", "glowpipes_icon.jpg", "SpotAdIcons/glowpipes_icon.png");
    Step(2.1);
    EXPECT_EQ(banner.Name(), "GLOWPIPES");

    // The banner is a single object renamed to the game it shows, so the same button now asks
    // about GLOWPIPES.
    banner.GetComponent<Button>()->OnClick.Invoke();
    Step(0.5);
    ASSERT_EQ(stack->PeekScreenName(), "RedirectHouseAdPopup");
    EXPECT_EQ(stack->PeekScreen()->GetComponent<RedirectToStorePopup>()->GameId, "GLOWPIPES");
}

} // namespace
} // namespace tessivo
