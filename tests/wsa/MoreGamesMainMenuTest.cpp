/*
 * Opens the more-games screens in a simulated window and checks their pages, swipes, tabs, stored
 * choices, sounds and layout. Each screen carries a Portrait and a Landscape tree, and the page
 * arrays of a tab use index 0 for portrait and 1 for landscape. A test fills the lists with
 * Catalogue before Open, because the build lays out pages and selects a game from them. The
 * selected game and tab are kept in settings and outlive a screen, so a later Open in the same
 * test starts from the earlier choices.
 */
#include "SpotAdHarness.h"

#include "core/SettingKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SwipeGesture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "platform/render/ArtLibrary.h"
#include "shell/OrientationDetector.h"
#include "shell/ShellFixture.h"
#include "wsa/scene/MoreGamesMainMenu.h"
#include "wsa/scene/RedirectToStorePopup.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

// Both more-games screens over the real templates, with a catalogue of n
// games whose icons are cached (and, for the variant, ship with the app).
class MoreGamesMainMenuTest : public test::ShellFixture {
protected:
    // The portrait size is set before the orientation components are created, so they start out in
    // portrait. Tests that need landscape call Turn.
    MoreGamesMainMenuTest()
    {
        Screen::Reset();
        Screen::SetSize(720, 1280);
        canvas->AddComponent<CheckOrientation>();
        detector = scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>();
        RegisterSpotAdComponents();
        provided.Provide<ArtLibrary>(art);
        world.Run();
        Step(0.2);
    }
    // The screen size is static state, so a size left by Turn would otherwise reach the tests that
    // run next.
    ~MoreGamesMainMenuTest() override { Screen::Reset(); }

    // Fills the lists with GAME0, GAME1 and so on, all drawn with the same art. PackageName stays
    // unset and ChildGameList is not touched; a test that needs either sets it itself.
    void Catalogue(std::size_t count)
    {
        SpotAdController& spot = *world.controller;
        spot.ParentGameList.clear();
        for (std::size_t i = 0; i < count; ++i) {
            SpotAdDetails game;
            game.GameId = "GAME" + std::to_string(i);
            game.GameName = "Game " + std::to_string(i);
            game.IconName = "game" + std::to_string(i) + "_icon.png";
            game.BannerName = "game" + std::to_string(i) + "_banner.png";
            world.Cache("Icon", *game.IconName, "SpotAdIcons/hexlink_icon.png");
            // Registers the shipped form of the icon under its resource name: game0_icon.png
            // becomes Icons/game0_icon, the name the offline test expects.
            Sprites::Register({ .name = SpotAdController::ResourceIconName(*game.IconName), .width = 128, .height = 128 });
            spot.ParentGameList.push_back(game);
        }
        // These are separate copies. A later edit to ParentGameList does not show in the other two
        // until it is assigned again.
        spot.SpotAdDataList = spot.SpotAdDataList_Local = spot.ParentGameList;
    }
    // The half second lets the screen finish its build before a test looks into it. The result is
    // a raw pointer, so tests that close the screen hold it in a Ref first.
    GameObject* Open(const std::string& name)
    {
        GameObject* screen = stack->SpawnUIScreen(name, false, true);
        Step(0.5);
        return screen;
    }
    void TapKidsBanner(GameObject* screen)
    {
        screen->Find("Portrait/ChildMain/Banner")->GetComponent<Button>()->OnClick.Invoke();
        Step(1);
    }
    // The second after the size change gives the orientation components time to notice it and lay
    // the screen out.
    void Turn(int width, int height)
    {
        Screen::SetSize(width, height);
        Step(1);
    }

    Settings worldSettings;
    test::SpotAdWorld world { settings };
    ArtLibrary art;
    OrientationDetector* detector = nullptr;
};

TEST_F(MoreGamesMainMenuTest, PagesAndDotsFollowTheGamesPerPageOfEachOrientation)
{
    struct Case {
        std::string screen;
        std::size_t games;
        int portraitPages, landscapePages;
    };
    // On the first screen a portrait page holds 12 games, as 13 need a second page, while 12
    // already need two landscape pages. The variant fits 16 on one portrait page, and its
    // landscape page holds at least 13 but fewer than 16. No games means no pages, not one empty
    // page.
    const std::vector<Case> cases = {
        { "MoreGamesMainMenu", 12, 1, 2 }, { "MoreGamesMainMenu", 13, 2, 2 }, { "MoreGamesMainMenu", 16, 2, 2 },
        { "MoreGamesMainMenu", 0, 0, 0 },
        { "MoreGamesOfflineFinal", 12, 1, 1 }, { "MoreGamesOfflineFinal", 13, 1, 1 }, { "MoreGamesOfflineFinal", 16, 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + " with " + std::to_string(c.games));
        Catalogue(c.games);
        GameObject* screen = Open(c.screen);
        ASSERT_NE(screen, nullptr);
        // Page counts of both orientations are read after this turn, so the portrait tree has to
        // keep its pages while the window is landscape.
        Turn(1280, 720);
        auto* menu = screen->GetComponent<MoreGamesMainMenu>();
        ASSERT_NE(menu, nullptr);
        const auto& tab = menu->ParentTab();
        EXPECT_EQ(tab.total[0], c.portraitPages);
        EXPECT_EQ(tab.total[1], c.landscapePages);
        GameObject* portrait = screen->Find("Portrait/ParentMain/Pages/Content");
        GameObject* landscape = screen->Find("Landscape/ParentMain/Pages/Content");
        EXPECT_EQ(portrait->ChildCount(), static_cast<std::size_t>(c.portraitPages));
        EXPECT_EQ(landscape->ChildCount(), static_cast<std::size_t>(c.landscapePages));
        EXPECT_EQ(portrait->Find("Content1") != nullptr, c.portraitPages > 1);
        for (const auto& [row, pages] : { std::pair { "Portrait/ParentMain/Pagging", c.portraitPages }, { "Landscape/ParentMain/Pagging", c.landscapePages } }) {
            GameObject* dots = screen->Find(row);
            // A single page gets no dots at all, so even Page0 is missing then.
            EXPECT_EQ(dots->Find("Page1") != nullptr, pages > 1) << row;
            EXPECT_EQ(dots->Find("Page0") != nullptr, pages > 1) << row;
        }
        // The first screen hides both rows of a one-page tab for good; the variant shows the rows of more than one page.
        const bool hidden = c.screen == "MoreGamesMainMenu" ? c.portraitPages == 1 || c.landscapePages == 1 : c.landscapePages == 1;
        // With 12 games the first screen has one portrait page and two landscape pages, and its
        // landscape row is hidden all the same. With no games both counts are 0 rather than 1, so
        // its row stays active.
        EXPECT_EQ(!screen->Find("Landscape/ParentMain/Pagging")->ActiveSelf(), hidden);
        if (c.games == 13 && c.screen == "MoreGamesMainMenu") {
            GameObject* second = portrait->Find("Content1");
            // The first 12 games fill page one, which leaves GAME12 alone on the second. The slot
            // after it exists but is inactive.
            EXPECT_EQ(second->Find("TopPart")->Child(0)->Name(), "GAME12");
            EXPECT_FALSE(second->Find("TopPart")->Child(1)->ActiveSelf());
        }
        if (c.screen == "MoreGamesMainMenu")
            for (const char* path : { "Portrait/ParentMain/Pages/NoGames", "Landscape/ParentMain/Pages/NoGames" }) {
                GameObject* note = screen->Find(path);
                EXPECT_TRUE(note && note->ActiveSelf() == (c.games == 0)) << path << ": the note shows only without games";
            }
        EXPECT_EQ(settings.Get(setting::MoreGamesLastSelectedGameParent), c.games ? "GAME0" : "") << "nothing stored: the first game";
        // This setting is not cleared between cases, so the first screen's cases must stay ahead
        // of the variant's in the table.
        EXPECT_EQ(settings.Get(setting::MoreGamesOpen), c.screen == "MoreGamesOfflineFinal" ? 1 : 0) << "only the variant marks the visit";
        // Without this the next case would find a stored game, and the case with no games could
        // not expect an empty one.
        settings.Set(setting::MoreGamesLastSelectedGameParent, "");
        Turn(720, 1280);
        // A Ref reads as null once its object is destroyed, so the check below destroys the screen
        // only if the back press left it alive.
        const Ref<GameObject> left = screen; // the back press may have taken it already
        stack->OnBackButtonPressed(true);
        Step(1);
        if (GameObject* still = left.Get())
            still->Destroy();
        Frame();
    }
}

TEST_F(MoreGamesMainMenuTest, SwipesPastTheThresholdTurnPagesAndTheTurnsWrapBackToTheFirst)
{
    Catalogue(13); // two portrait pages
    GameObject* screen = Open("MoreGamesMainMenu");
    auto* menu = screen->GetComponent<MoreGamesMainMenu>();
    auto page = [&] { return menu->ParentTab().current[0]; };
    auto x = [&] { return RectOf(*screen->Find("Portrait/ParentMain/Pages/Content")).AnchoredPosition().x; };
    // Sends the start and end points straight to the static swipe events, in pixels. The half
    // second lets the slide finish, so x() reads a resting position.
    auto swipe = [&](Vec2 from, Vec2 to) {
        SwipeGesture::s_start.Invoke(from);
        SwipeGesture::s_end.Invoke(to);
        Step(0.5);
    };
    swipe({ 500, 700 }, { 425, 700 }); // 75 px: nothing
    EXPECT_EQ(page(), 0);
    // The 76 px across would be enough by itself, as the next swipe shows; only the end point
    // rules this one out.
    swipe({ 500, 700 }, { 424, 1100 }); // ends below the pages: nothing
    EXPECT_EQ(page(), 0);
    swipe({ 500, 700 }, { 424, 700 });
    EXPECT_EQ(page(), 1);
    // Pages lie 610 apart, so the content rests at -610 for page 1 and at 0 for page 0.
    EXPECT_FLOAT_EQ(x(), -610);
    EXPECT_EQ(screen->Find("Portrait/ParentMain/Pagging/Page1")->GetComponent<Image>()->Sprite(), "shop_ring_on");
    swipe({ 500, 700 }, { 424, 700 }); // no page after the last
    EXPECT_EQ(page(), 1);
    Step(6.5); // the next automatic turn slides back to the first
    EXPECT_EQ(page(), 0);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(MoreGamesMainMenuTest, TheKidsTabHidesItsBadgeForGoodAndTheBannerOpensTheSelectedGamesStorePage)
{
    Catalogue(3);
    // The kids' entry is a copy made while PackageName is still unset, which matters for the store
    // page check below.
    world.controller->ChildGameList = { world.controller->ParentGameList[2] };
    GameObject* screen = Open("MoreGamesMainMenu");
    EXPECT_EQ(settings.Get(setting::MoreGamesLastSelectedGameParent), "GAME0");
    EXPECT_EQ(screen->Find("Portrait/ParentMain/txtName")->GetComponent<Text>()->GetText(), "Game 0");
    ASSERT_TRUE(screen->Find("Portrait/Tabs/ChildTab/Badge")->ActiveSelf());
    screen->Find("Portrait/Tabs/ChildTab")->GetComponent<Button>()->OnClick.Invoke();
    Step(0.6);
    EXPECT_EQ(screen->GetComponent<MoreGamesMainMenu>()->SelectedSectionName(), "Child");
    // The tap was on the portrait tab, but the badge has to go in both trees.
    EXPECT_FALSE(screen->Find("Portrait/Tabs/ChildTab/Badge")->ActiveSelf());
    EXPECT_FALSE(screen->Find("Landscape/Tabs/ChildTab/Badge")->ActiveSelf());
    EXPECT_EQ(settings.Get(setting::IsChildTabOpen), 1);
    EXPECT_EQ(settings.Get(setting::MoreGamesLastSelectedTab), "Child");

    // Only the parent list and its copy get the package name; the kids' entry still lacks it. The
    // opened address can therefore contain it only if the banner looks the game up in those lists.
    world.controller->ParentGameList[2].PackageName = "com.tessivo.game2";
    world.controller->SpotAdDataList = world.controller->ParentGameList;
    TapKidsBanner(screen);
    ASSERT_EQ(world.services->openedUrls.size(), 1u) << "the kids' game selected first, GAME2";
    EXPECT_NE(world.services->openedUrls[0].find("com.tessivo.game2"), std::string::npos) << world.services->openedUrls[0];

    // The first screen has to be gone before the second opens, so that the tab and badge below
    // come from the stored settings and not from the old object.
    const Ref<GameObject> left = screen; // the back press may have taken it already
    stack->OnBackButtonPressed(true);
    Step(1);
    if (GameObject* still = left.Get())
        still->Destroy();
    Frame();
    GameObject* again = Open("MoreGamesMainMenu"); // the next visit: the kids' tab, no badge
    EXPECT_EQ(again->GetComponent<MoreGamesMainMenu>()->SelectedSectionName(), "Child");
    EXPECT_FALSE(again->Find("Portrait/Tabs/ChildTab/Badge")->ActiveSelf());
}

TEST_F(MoreGamesMainMenuTest, TheBuildsSelectionIsSilentAndTapsAfterItPlayTheCloseSound)
{
    // The audio controller exists before the screen opens, so a sound made during the build would
    // be counted.
    MakeAudioController();
    Catalogue(3);
    GameObject* screen = Open("MoreGamesMainMenu"); // the stored game's slot is selected by the build
    auto tap = [&](const char* game) {
        // Slots are named by game id, and three games all fit in the first page's TopPart.
        screen->Find(std::string("Portrait/ParentMain/Pages/Content/Content0/TopPart/") + game)->GetComponent<Button>()->OnClick.Invoke();
        Step(0.3);
    };
    EXPECT_EQ(audio.CountOneShots("close"), 0) << "the build's selection of the first game makes no sound";
    tap("GAME1");
    EXPECT_EQ(audio.CountOneShots("close"), 1) << "the taps after it do";
    EXPECT_EQ(settings.Get(setting::MoreGamesLastSelectedGameParent), "GAME1");
    tap("GAME2");
    EXPECT_EQ(audio.CountOneShots("close"), 2);
    EXPECT_EQ(screen->GetComponent<MoreGamesMainMenu>()->ParentTab().name, "Parent");
    // There is one selection frame, moved from slot to slot rather than copied. After the last tap
    // it has left Templates and sits under GAME2.
    EXPECT_EQ(screen->Find("Templates/SelectedGameImage"), nullptr) << "the frame moved to the slot";
    EXPECT_NE(screen->Find("Portrait/ParentMain/Pages/Content/Content0/TopPart/GAME2/SelectedGameImage"), nullptr);
}

TEST_F(MoreGamesMainMenuTest, OfflineTheBannerFrameShowsTheSelectedShippedGamesIconAndName)
{
    Catalogue(3);
    // Only the downloaded list is emptied. ParentGameList and SpotAdDataList_Local keep the three
    // games that Catalogue put there.
    world.controller->SpotAdDataList.clear(); // no catalogue downloaded: only the games that ship with the app
    GameObject* screen = Open("MoreGamesOfflineFinal");
    // Checks both trees, so a tap made in portrait must update the landscape banner and name as
    // well. The alpha of 1 makes sure the icon is visible, not just assigned.
    auto shows = [&](const std::string& sprite, const std::string& name) {
        for (const char* orientation : { "Portrait", "Landscape" }) {
            const std::string main = std::string(orientation) + "/ParentMain/";
            const Image* banner = screen->Find(main + "Banner/imgBanner")->GetComponent<Image>();
            EXPECT_EQ(banner->Sprite(), sprite) << orientation;
            EXPECT_EQ(banner->GetColor().a, 1.0f) << orientation;
            EXPECT_EQ(screen->Find(main + "txtName")->GetComponent<Text>()->GetText(), name) << orientation;
        }
    };
    shows("Icons/game0_icon", "Game 0");
    screen->Find("Portrait/ParentMain/Pages/Content/Content0/TopPart/GAME2")->GetComponent<Button>()->OnClick.Invoke();
    Step(0.3);
    shows("Icons/game2_icon", "Game 2");
}

TEST_F(MoreGamesMainMenuTest, ANarrowLandscapeWindowShrinksTheIconAreas)
{
    Catalogue(3);
    // Both windows are landscape and equally wide, so only the height differs. A ratio of about
    // 1.78 keeps full scale, and 1.28 brings it down to 0.85.
    for (const auto& [width, height, scale] : { std::tuple { 1280, 720, 1.0f }, std::tuple { 1280, 1000, 0.85f } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The window is turned before the screen opens, so the scale is worked out for a screen
        // that starts in this size.
        Turn(width, height);
        const Ref<GameObject> screen = Open("MoreGamesMainMenu");
        ASSERT_TRUE(screen.Get());
        Step(0.5);
        for (const char* pages : { "Landscape/ParentMain/Pages", "Landscape/ChildMain/Pages" })
            EXPECT_EQ(RectOf(*screen.Get()->Find(pages)).LocalScale().x, scale) << pages;
        stack->OnBackButtonPressed(true);
        Step(1);
        if (GameObject* still = screen.Get())
            still->Destroy();
        Frame();
    }
}

TEST_F(MoreGamesMainMenuTest, AllLevelsCompleteShowsTheNoteAndMovesTheParentTabsParts)
{
    Catalogue(3);
    // Builds a minimal screen instead of the real template, with the same parts in both trees, so
    // every position and size starts from known values. The notes start inactive, so one that
    // shows was switched on by the component.
    const auto build = [&](bool complete) {
        const std::string main = R"(<Object name="ParentMain"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
            <Object name="TopParent"><RectTransform sizeDelta="10 10"/></Object>
            <Object name="BottomPart"><RectTransform sizeDelta="10 10"/></Object></Object>)";
        auto node = Templates::Parse(std::string(R"(<Object name="AllDone"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
            <MoreGamesMainMenu IsAllLevelComplete=")") + (complete ? "true" : "false") + R"(" ParentMainContent="Portrait/ParentMain"
                ParentMainContent_LandScape="Landscape/ParentMain" MoreLevelsComming="Portrait/Note" MoreLevelsComming_Land="Landscape/Note"/>
            <Object name="Portrait"><RectTransform/>)" + main + R"(<Object name="Note" active="false"><RectTransform/></Object></Object>
            <Object name="Landscape"><RectTransform/>)" + main + R"(<Object name="Note" active="false"><RectTransform/></Object></Object></Object>)",
                                     "test");
        // ASSERT macros return void and cannot be used in a lambda that returns a Ref. A failed
        // parse is therefore recorded here and passed on as a null Ref, which stops the test at
        // the caller's ASSERT_TRUE.
        EXPECT_TRUE(node);
        Ref<GameObject> screen(node ? Templates::Build(*node, scene, canvas) : nullptr);
        Step(0.5);
        return screen;
    };
    for (const bool complete : { false, true }) {
        SCOPED_TRACE(complete ? "complete" : "not complete");
        const Ref<GameObject> screen = build(complete);
        ASSERT_TRUE(screen.Get());
        GameObject& root = *screen.Get();
        for (const char* note : { "Portrait/Note", "Landscape/Note" })
            EXPECT_EQ(root.Find(note)->ActiveSelf(), complete) << note;
        const RectTransform& main = RectOf(*root.Find("Portrait/ParentMain"));
        // The part is stretched over its parent, so these offsets are margins: 15 at each side,
        // 110 at the top and 50 at the bottom. Without completion it fills the parent exactly.
        EXPECT_EQ(main.OffsetMax(), complete ? Vec2(-15, -110) : Vec2(0, 0));
        EXPECT_EQ(main.OffsetMin(), complete ? Vec2(15, 50) : Vec2(0, 0));
        const auto rect = [&](const char* path) { return std::pair { RectOf(*root.Find(path)).AnchoredPosition(), RectOf(*root.Find(path)).SizeDelta() }; };
        const Vec2 untouched(10, 10);
        EXPECT_EQ(rect("Portrait/ParentMain/TopParent"), complete ? std::pair(Vec2(0, -100), Vec2(0, 356)) : std::pair(Vec2(0, 0), untouched));
        EXPECT_EQ(rect("Portrait/ParentMain/BottomPart"), complete ? std::pair(Vec2(0, -490), Vec2(0, 480)) : std::pair(Vec2(0, 0), untouched));
        // Portrait parts are moved and resized, but the landscape TopParent is only moved and
        // keeps its 10 by 10 size delta.
        EXPECT_EQ(rect("Landscape/ParentMain/TopParent"), complete ? std::pair(Vec2(0, -80), untouched) : std::pair(Vec2(0, 0), untouched));
        root.Destroy();
        Frame();
    }
}

} // namespace
} // namespace tessivo
