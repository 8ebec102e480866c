/*
 * Builds the more-games screen, the house ad and the settings strip from small XML templates and
 * checks what they show, what they store and which store links they open. A test builds its
 * objects through the fixture, clicks buttons or calls handlers, then steps the clock before it
 * reads the result, because much of the work happens some time after the tap. The chosen tab and
 * app are kept in the fixture's settings, so destroying a screen and building another in the same
 * test stands for a second visit. Opened links collect in services.openedUrls, and connectivity
 * decides whether a tap leads to the store question or to the connection popup.
 */
#include "engine/ui/Button.h"

#include "core/SettingKeys.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "services/links/ConnectivityLink.h"
#include "shell/MenuFixture.h"
#include "shell/OrientationDetector.h"
#include "wsa/scene/HandleHouseAds.h"
#include "wsa/scene/MoreGamesSettings.h"
#include "wsa/scene/NewMoreGames.h"
#include "wsa/scene/NewMoreGamesScreen.h"
#include "wsa/scene/NewMoreGames_Layout.h"
#include "wsa/scene/RedirectToStorePopup.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

// Our games that ship with the app, as a template lists them; "Tiny Farm" is
// switched off for this store.
constexpr const char* kApps = R"(
    <App appName="HexLink" icon="Icons/hexlink_icon" Banner="banner_hexlink" googleUrl="com.tessivo.hexlink"/>
    <App appName="GlowPipes" icon="Icons/glowpipes_icon" Banner="banner_glowpipes" googleUrl="com.tessivo.glowpipes"/>
    <App appName="MarbleMaze" icon="Icons/marblemaze_icon" Banner="banner_marblemaze" googleUrl="com.tessivo.marblemaze"/>
    <App appName="StarSort" icon="Icons/starsort_icon" Banner="banner_starsort" googleUrl="com.tessivo.starsort"/>
    <App appName="WordWeave" icon="Icons/wordweave_icon" Banner="banner_wordweave" googleUrl="com.tessivo.wordweave"/>
    <App appName="KidsPaint" icon="Icons/kidspaint_icon" Banner="banner_kidspaint" googleUrl="com.tessivo.kidspaint"/>
    <App appName="TinyFarm" icon="Icons/tinyfarm_icon" Banner="banner_tinyfarm" googleUrl="com.tessivo.tinyfarm" enabled_google="false"/>)";

// Makes one icon object for each name. The name serves as object name and as label, so the tests
// can find an icon by its app name. The border starts inactive: when Marked finds it active, the
// code under test switched it on.
std::string Icons(const std::vector<std::string>& names)
{
    std::string xml;
    for (const std::string& name : names)
        xml += R"(<Object name=")" + name + R"("><RectTransform/><Image/><Button/>
            <Object name="img_border" active="false"><RectTransform/><Image/></Object>
            <Object name="txt_name"><RectTransform/><Text text=")" + name + R"("/></Object></Object>)";
    return xml;
}

// Makes one tab whose component finds its partners by relative paths. "../.." has to reach the
// object with the NewMoreGamesScreen and "../Kids_Games" a sibling, so the result must stand
// exactly two levels below the screen object. The tab starts inactive, and its two badges start
// the opposite way to what a first visit shows, so both checks need the code to have acted.
std::string Tab(const std::string& name, const std::string& defaultApp, const std::vector<std::string>& icons, float areaWidth)
{
    return R"(<Object name=")" + name + R"(" active="false"><RectTransform anchorMin="0 0" anchorMax="1 1"/>
        <NewMoreGames_Layout mainScript="../.." KidsLayout="../Kids_Games" GamesLayout="../Other_Games" iconArea="Icon_Area"
            IconGrid="Icon_Area" gamebanner="Banner" Kids_message_banner="Message" MainContent="MainContent" Content_MoreGames=".."
            PanelTitle_current="Titles/Current" PanelTitle_other="Titles/Other" bannerButton="Banner" otherTabButton="Titles/Other"
            defaultAppName=")" + defaultApp + R"("/>
        <Object name="MainContent"><RectTransform anchorMin="0 0" anchorMax="1 1"/></Object>
        <Object name="Banner"><RectTransform/><Image/><Button/></Object>
        <Object name="Message"><RectTransform/></Object>
        <Object name="Titles"><RectTransform/>
          <Object name="Current"><RectTransform/><Text text="this"/><Object name="img_badge"><RectTransform/><Image/></Object></Object>
          <Object name="Other"><RectTransform/><Text text="other"/><Button/><Object name="img_badge" active="false"><RectTransform/><Image/></Object></Object></Object>
        <Object name="Icon_Area"><RectTransform sizeDelta=")" + std::to_string(areaWidth) + R"( 383"/><GridLayoutGroup/>)" + Icons(icons) + R"(</Object>
      </Object>)";
}

// The screen and the other two components on small test templates, over the
// real redirect popup and connection screen.
class NewMoreGamesTest : public test::MenuFixture {
protected:
    // The component types have to be registered before a template that names them is built, and
    // the connectivity link is provided before any screen can ask for it. The detector is kept in
    // a field because the landscape part sets its orientation by hand.
    NewMoreGamesTest()
    {
        Screen::Reset();
        RegisterSpotAdComponents();
        provided.Provide<ConnectivityLink>(connectivity);
        detector = scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>();
        Frame();
    }
    ~NewMoreGamesTest() override { Screen::Reset(); }

    // Held by handle: a screen may remove itself in its first frame.
    Ref<GameObject> Build(const std::string& xml)
    {
        // A template that fails to parse is reported here and gives an empty handle, so the null
        // node is never dereferenced.
        auto node = Templates::Parse(xml, "test");
        EXPECT_TRUE(node);
        Ref<GameObject> object(node ? Templates::Build(*node, scene, canvas) : nullptr);
        Frame();
        return object;
    }
    // Only the width of the Other_Games icon area varies, as it decides how many icons fit in a
    // row. The icon lists hold the two cases to be filtered out: TinyFarm is switched off in
    // kApps, and Unlisted has no App entry at all. The result is a plain pointer, which does not
    // turn empty when the screen is destroyed.
    GameObject* MakeScreen(float otherWidth = 500)
    {
        return Build(R"(<Object name="NewMoreGames"><RectTransform anchorMin="0 0" anchorMax="1 1"/>
            <NewMoreGamesScreen KidsLayout="Content_MoreGames/Kids_Games" GamesLayout="Content_MoreGames/Other_Games">)" +
            std::string(kApps) + R"(</NewMoreGamesScreen>
            <Object name="btnClose"><RectTransform/><Button onClick="OnCloseButton" gate="2.5" sound="close" delay="0.3"/></Object>
            <Object name="Content_MoreGames"><RectTransform/>)" +
            Tab("Kids_Games", "KidsPaint", { "KidsPaint", "TinyFarm" }, 500) +
            Tab("Other_Games", "GlowPipes", { "HexLink", "GlowPipes", "MarbleMaze", "StarSort", "WordWeave", "KidsPaint", "Unlisted" }, otherWidth) +
            R"(</Object></Object>)").Get();
    }
    // The found object is used unchecked, so the app must be one of the icons in that tab's
    // template.
    static bool Marked(GameObject& tab, const std::string& app) { return tab.Find("Icon_Area/" + app + "/img_border")->ActiveSelf(); }
    static bool Badge(GameObject& tab, const std::string& title) { return tab.Find("Titles/" + title + "/img_badge")->ActiveSelf(); }
    // Fires the button's event directly, without pointer input. What the listeners delay still has
    // to be waited for with Step.
    static void Click(GameObject& object) { object.GetComponent<Button>()->OnClick.Invoke(); }

    RecordingConnectivityLink connectivity;
    OrientationDetector* detector = nullptr;
};

TEST_F(NewMoreGamesTest, TheFirstShowingOpensTheOtherGamesAndTheTabsKeepTheirBadgesSelectionsAndLinks)
{
    // No last tab has been stored in this test yet, so the screen has to choose one itself and
    // write the choice down.
    GameObject* root = MakeScreen();
    auto& screen = *root->GetComponent<NewMoreGamesScreen>();
    GameObject& games = *screen.GamesTab();
    GameObject& kids = *screen.KidsTab();
    ASSERT_EQ(screen.SelectedTab(), &games);
    EXPECT_TRUE(games.ActiveSelf());
    EXPECT_FALSE(kids.ActiveSelf());
    EXPECT_EQ(settings.Get(setting::MoreGamesLastSelected), "Other_Games");
    EXPECT_EQ(settings.Get(setting::MoreGamesGamesLayoutOpend), 1);
    EXPECT_FALSE(Badge(games, "Current"));
    EXPECT_TRUE(Badge(games, "Other")) << "the kids tab has not been seen";
    // Seven icon objects go in and six come out: Unlisted is dropped because kApps does not name
    // it.
    EXPECT_EQ(games.GetComponent<NewMoreGames_Layout>()->ShownIcons(), (std::vector<std::string> { "HexLink", "GlowPipes", "MarbleMaze", "StarSort", "WordWeave", "KidsPaint" }))
        << "neither the app switched off nor one the list lacks";
    // GlowPipes is the second icon, so a mark that simply went to the first one would fail here.
    EXPECT_TRUE(Marked(games, "GlowPipes")) << "the tab's default app";
    EXPECT_EQ(games.Find("Banner")->GetComponent<Image>()->Sprite(), "banner_glowpipes");
    EXPECT_EQ(games.Find("Icon_Area/GlowPipes/txt_name")->GetComponent<Text>()->GetColor(), (Color { 1, 0.87f, 0.149f, 1 }));
    EXPECT_EQ(games.Find("Titles/Other")->GetComponent<Text>()->GetColor(), (Color { 0.35f, 0.35f, 0.35f, 1 }));

    // The open tab pressed again only sounds.
    screen.OnLayoutChangePressed("Other_Games");
    // The wait is as long as the one after a real change below, so a late change of tab or mark
    // would show up.
    Step(0.8);
    EXPECT_EQ(audio.CountOneShots("tap"), 1);
    EXPECT_EQ(screen.SelectedTab(), &games);
    EXPECT_TRUE(Marked(games, "GlowPipes"));

    // Choosing an icon moves the mark, stores the app's name and changes where the banner leads.
    // The banner is clicked afterwards to prove the last part.
    Click(*games.Find("Icon_Area/MarbleMaze"));
    Step(0.8);
    EXPECT_FALSE(Marked(games, "GlowPipes"));
    EXPECT_TRUE(Marked(games, "MarbleMaze"));
    EXPECT_EQ(settings.Get(setting::ParentLastSelectedAppName), "MarbleMaze");
    Click(*games.Find("Banner"));
    Step(0.8);
    ASSERT_EQ(services.openedUrls.size(), 1u);
    // The referrer is percent-encoded so that its own "=" and "&" stay inside one parameter;
    // decoded it reads utm_source=SA&utm_campaign=tsv_moregames.
    EXPECT_EQ(services.openedUrls[0], "market://details?id=com.tessivo.marblemaze&referrer=utm_source%3DSA%26utm_campaign%3Dtsv_moregames")
        << "this app is not in the table of our apps: the default code";

    // The kids tab: the old mark goes, the kids' default app is marked, and its badge goes for good.
    Click(*games.Find("Titles/Other"));
    // The wait is split around the 0.3 s delay. At 0.2 s the old mark is gone but the old tab
    // still shows; at 0.5 s the kids tab has taken over.
    Step(0.2);
    EXPECT_FALSE(Marked(games, "MarbleMaze"));
    EXPECT_TRUE(games.ActiveSelf()) << "the tab changes 0.3 s after the tap";
    Step(0.3);
    ASSERT_EQ(screen.SelectedTab(), &kids);
    EXPECT_FALSE(games.ActiveSelf());
    EXPECT_TRUE(kids.ActiveSelf());
    // The kids template has two icons, and the one switched off in kApps is missing from the
    // result.
    EXPECT_EQ(kids.GetComponent<NewMoreGames_Layout>()->ShownIcons(), (std::vector<std::string> { "KidsPaint" }));
    EXPECT_TRUE(Marked(kids, "KidsPaint"));
    EXPECT_FALSE(Badge(kids, "Current"));
    EXPECT_FALSE(Badge(kids, "Other")) << "the other tab has been seen";
    EXPECT_EQ(settings.Get(setting::MoreGamesLastSelected), "Kids_Games");

    // The next visit opens where the player left, with each tab's own app.
    root->Destroy();
    // A frame passes between the old screen and the new one, which then has only the stored
    // settings to tell it where to open.
    Frame();
    GameObject* again = MakeScreen();
    auto& next = *again->GetComponent<NewMoreGamesScreen>();
    EXPECT_EQ(next.SelectedTab(), next.KidsTab());
    Step(0.5);
    Click(*next.KidsTab()->Find("Titles/Other"));
    Step(1);
    // MarbleMaze and not the default GlowPipes: the mark set on the kids tab in between has not
    // replaced the choice kept for the other games.
    EXPECT_TRUE(Marked(*next.GamesTab(), "MarbleMaze"));
    EXPECT_EQ(next.CurrentSelected()->appName, "MarbleMaze");
}

TEST_F(NewMoreGamesTest, PortraitRowsAfterAFirstRowOfOtherThanFiveAreSpreadAndLandscapeSizesTheBanner)
{
    // Six icons are shown. A width of 500 gives rows of 4 and 2, and the two left over are moved
    // to x 92 and 212. A width of 600 gives 5 and 1, and the last icon stays at x 50, right under
    // the first.
    struct Case {
        float areaWidth; // room for 4 or 5 icons a row
        std::vector<float> secondRow;
    };
    for (const Case& c : std::vector<Case> { { 500, { 92, 212 } }, { 600, { 50 } } }) {
        SCOPED_TRACE(c.areaWidth);
        // Each pass starts from empty settings, so it is a first visit that opens Other_Games, the
        // tab whose width is being varied.
        settings.DeleteAll();
        GameObject* root = MakeScreen(c.areaWidth);
        GameObject& games = *root->GetComponent<NewMoreGamesScreen>()->GamesTab();
        Step(0.2);
        const std::vector<std::string> icons = games.GetComponent<NewMoreGames_Layout>()->ShownIcons();
        // The row length follows from the expected leftovers: two mean four icons above them, one
        // means five. It serves as the index of the first icon in the second row.
        const std::size_t firstRow = c.secondRow.size() == 2 ? 4 : 5;
        for (std::size_t i = 0; i < c.secondRow.size(); ++i)
            EXPECT_FLOAT_EQ(RectOf(*games.Find("Icon_Area/" + icons[firstRow + i])).AnchoredPosition().x, c.secondRow[i]);
        EXPECT_FLOAT_EQ(RectOf(*games.Find("Icon_Area/HexLink")).AnchoredPosition().x, 50) << "the first row stays";
        // A layout group places its children itself, so it has to be off for positions set by hand
        // to last.
        EXPECT_FALSE(games.Find("Icon_Area")->GetComponent<GridLayoutGroup>()->Enabled());
        EXPECT_EQ(RectOf(*games.Find("Banner")).SizeDelta(), (Vec2 { 576, 356 }));
        EXPECT_EQ(RectOf(*games.Find("Banner")).AnchoredPosition(), (Vec2 { 0, -60 }));
        root->Destroy();
        Frame();
    }

    // The orientation is set before the screen is built, since the landscape sizes are read right
    // after MakeScreen without a further step.
    detector->currentOrientation = ScreenOrientation::LandscapeLeft;
    settings.DeleteAll();
    // Only the last tab is stored, not that the other games were ever opened. The screen therefore
    // starts on the kids tab and still has to show the badge for the other one.
    settings.Set(setting::MoreGamesLastSelected, "Kids_Games");
    GameObject* root = MakeScreen();
    GameObject& kids = *root->GetComponent<NewMoreGamesScreen>()->KidsTab();
    EXPECT_TRUE(Badge(kids, "Other")) << "a first visit on the kids tab: the other games are still new";
    EXPECT_EQ(RectOf(*kids.Find("Banner")).SizeDelta(), (Vec2 { 490, 297 }));
    EXPECT_EQ(RectOf(*kids.Find("Banner")).AnchoredPosition(), (Vec2 { 0, -75 }));
    EXPECT_EQ(RectOf(*kids.Find("Message")).SizeDelta(), (Vec2 { 490, 75 }));
    // The content is anchored to all four edges of its parent, so a minimum offset of 30 lifts its
    // bottom edge by 30 and leaves the other edges alone.
    EXPECT_EQ(RectOf(*kids.Find("MainContent")).OffsetMin().y, 30);
    auto* grid = kids.Find("Icon_Area")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->GetConstraint(), GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->Spacing(), (Vec2 { 25, 0 }));
}

TEST_F(NewMoreGamesTest, TheHouseAdShowsTheNextOfEightAppsAtEachEnablingAndOpensTheShownOne)
{
    std::string sprites;
    for (int i = 1; i <= 8; ++i)
        sprites += R"(<Ad sprite="housead_)" + std::to_string(i) + R"("/>)";
    // The ad is built inactive, so it has not been enabled once when the first click comes. That
    // click has no shown ad to go by and must open nothing.
    GameObject* ad = Build(R"(<Object name="HouseAd" active="false"><RectTransform/><Image/><Button/><HandleHouseAds>)" + sprites + "</HandleHouseAds></Object>").Get();
    auto& house = *ad->GetComponent<HandleHouseAds>();
    house.HouseAdClicked();
    Step(1);
    EXPECT_TRUE(services.openedUrls.empty()) << "nothing shown yet";

    std::vector<std::string> shown;
    // Nine enablings over eight sprites show the wrap: the ninth gives housead_1 again. The ad is
    // switched off at the end of each pass, as only a change from inactive to active counts as an
    // enabling.
    for (int i = 0; i < 9; ++i) {
        ad->SetActive(true);
        shown.push_back(ad->GetComponent<Image>()->Sprite());
        ad->SetActive(false);
    }
    EXPECT_EQ(shown, (std::vector<std::string> { "housead_1", "housead_2", "housead_3", "housead_4", "housead_5", "housead_6", "housead_7",
                                                 "housead_8", "housead_1" }));
    EXPECT_EQ(house.Url(), HandleHouseAds::PackageIds()[0]);
    // The counter runs ahead of the picture: it says 2 while housead_1 and the first package are
    // current. The tenth enabling below then shows the second ad, and the click opens the
    // GlowPipes page.
    EXPECT_EQ(house.SelectedAd(), 2);
    ad->SetActive(true);
    Click(*ad);
    Step(1);
    ASSERT_EQ(services.openedUrls.size(), 1u);
    EXPECT_EQ(services.openedUrls[0], "market://details?id=com.tessivo.glowpipes&referrer=utm_source%3DSA%26utm_campaign%3Dtsv_housead");
}

TEST_F(NewMoreGamesTest, TheSettingsStripIsOneAndAsksAboutTheTappedAppWithItsBannerAndLink)
{
    // The strip gets the full app list but icon objects for only two of the apps. The same text is
    // built twice to make the rival strip.
    const std::string strip = R"(<Object name="OurGames"><RectTransform/>
        <MoreGamesSettings Icons="Icons" blue_line="line_blue" white_line="line_white" blue="#2060C0FF">)" + std::string(kApps) + R"(</MoreGamesSettings>
        <Object name="txt_ourgames"><RectTransform/><Text text="Our games"/>
          <Object name="img_name_underline"><RectTransform/><Image/></Object></Object>
        <Object name="Icons"><RectTransform/>)" + Icons({ "StarSort", "WordWeave" }) + "</Object></Object>";
    GameObject* first = Build(strip).Get();
    EXPECT_EQ(MoreGamesSettings::Instance(), first->GetComponent<MoreGamesSettings>());
    EXPECT_EQ(first->Find("txt_ourgames/img_name_underline")->GetComponent<Image>()->Sprite(), "line_blue");
    // Kept as a handle and not as a pointer, because the object is expected to be gone and only a
    // handle can tell.
    Ref<GameObject> second = Build(strip);
    Frame();
    EXPECT_FALSE(second) << "a second strip removes itself";

    Click(*first->Find("Icons/WordWeave"));
    Step(0.8);
    // This has to stop the test on failure, since the popup component is fetched from the top
    // screen and used without a check below.
    ASSERT_EQ(stack->PeekScreenName(), "RedirectHouseAdPopup");
    EXPECT_EQ(MoreGamesSettings::Instance()->CurrentSelected()->appName, "WordWeave");
    auto* popup = stack->PeekScreen()->GetComponent<RedirectToStorePopup>();
    EXPECT_EQ(popup->ShownBanner(), "banner_wordweave");
    popup->OnYesButtonClick();
    Step(1);
    ASSERT_EQ(services.openedUrls.size(), 1u);
    EXPECT_EQ(services.openedUrls[0], "market://details?id=com.tessivo.wordweave&referrer=utm_source%3DSA%26utm_campaign%3Dtsv_moregames");
    // Yes leaves the popup on the stack, so it is closed by hand before the offline part looks at
    // the top screen.
    stack->OnBackButtonPressed(true);
    Step(1);

    // The same kind of tap without a connection has to bring up the connection popup in place of
    // the store question.
    connectivity.online = false;
    Click(*first->Find("Icons/StarSort"));
    Step(0.8);
    EXPECT_EQ(stack->PeekScreenName(), "ConnectionLostPopup");
}

} // namespace
} // namespace tessivo
