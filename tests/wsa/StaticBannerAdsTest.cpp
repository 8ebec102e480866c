/*
 * Builds the in-house banner from a template and checks its records, shape, placement, cross-fade
 * and taps. Make parses the XML, lets a frame pass and hands back the controller; ShowAds or
 * ShowMainScreenAds then brings up the panel, and Step moves time through slides, fades and
 * delayed taps. Part looks things up below root, which is the banner made last. Expected positions
 * come from the sprite sizes registered in the fixture and the alignments in kGames, so a change
 * to either changes the numbers in the tests.
 */
#include "engine/ui/Button.h"

#include "core/SettingKeys.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "shell/ShellFixture.h"
#include "wsa/scene/RedirectToStorePopup.h"
#include "wsa/scene/StaticBannerAdsController.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using V = MyVerticalAlignment;
using H = MyHorizontalAlignment;

// A banner of three of our games (one switched off), its panel, picture,
// cross-fade copy and play button, as a template would hold them.
class StaticBannerAdsTest : public test::ShellFixture {
protected:
    StaticBannerAdsTest()
    {
        Screen::Reset();
        // The component types have to be registered before Make builds a template that names them.
        RegisterSpotAdComponents();
        MakeAudioController();
        // The first letter decides the height: names with "s" become 300 by 300 pictures, those
        // with "v" 300 by 500.
        for (const char* name : { "sq_hex", "ve_hex", "sq_glow", "ve_glow", "sq_off" })
            Sprites::Register({ .name = name, .width = 300, .height = name[0] == 's' ? 300.0f : 500.0f, .pixelsPerUnit = 100 });
        Sprites::Register({ .name = "btn_play", .width = 120, .height = 60, .pixelsPerUnit = 100 });
    }
    // The screen size is shared state, so it is reset here too, or a size set by one test would
    // reach the next.
    ~StaticBannerAdsTest() override { Screen::Reset(); }

    // Each call builds another banner and points root at it. The panel starts inactive, so a test
    // that wants to see it hidden has to switch it on first.
    StaticBannerAdsController& Make(const std::string& records, float refresh = 4)
    {
        const std::string xml = R"(<Object name="StaticBanner"><RectTransform sizeDelta="720 1280"/>
            <StaticBannerAdsController RefreshInterval=")" + std::to_string(refresh) + R"(" AdViewPanel="MainContent/Panel"
                BannerAdsObject="MainContent/Panel/Banner" BannerAdsObjectDummy="MainContent/Panel/Dummy"
                btnPlay="MainContent/Panel/Banner/btnPlay">)" + records + R"(</StaticBannerAdsController>
            <Object name="MainContent"><RectTransform/>
              <Object name="Panel" active="false"><RectTransform/><BannerAdsPosition/>
                <Object name="Banner"><RectTransform/><Image/><Button onClick="OnBannerButton" gate="0.7" sound="none" delay="0.3"/>
                  <Object name="btnPlay"><RectTransform/><Image/><Button onClick="OnPlayButton" gate="0.7" delay="0.3"/><PlayButtonPosition/>
                    <Object name="Text"><RectTransform/><Text text="PLAY" outlineWidth="3" shadowOffset="1 1"/></Object></Object></Object>
                <Object name="Dummy"><RectTransform/><Image/></Object></Object></Object></Object>)";
        auto node = Templates::Parse(xml, "banner");
        root = Templates::Build(*node, scene, canvas);
        Frame();
        return *root->GetComponent<StaticBannerAdsController>();
    }
    GameObject& Part(const std::string& path) { return *root->Find(path); }
    Image& Banner() { return *Part("MainContent/Panel/Banner").GetComponent<Image>(); }

    // The records stand out of priority order, and the switched-off one has the lowest number, so
    // it would come first if it were kept. Glow sets a shadow and no outline, Hex an outline and
    // no shadow, so a look left over from the game before would show up.
    static constexpr const char* kGames =
        R"(<Banner gameName="Glow" setPriority="2" squareBannerImages="sq_glow" verticalBannerImages="ve_glow" AndroidUrl="com.example.glow"
                   spriteImages="btn_play" fontSize="26" fontColor="#FFE000FF" HasShadow="true" shadowColor="#00000080" shadowSize="2 -2"
                   squareBannerButtonAlignment="BOTTOM RIGHT 10 5" verticalBannerButtonAlignment="TOP LEFT 4 8"/>
           <Banner gameName="Off" setPriority="0" IsEnableForAd="false" squareBannerImages="sq_off"/>
           <Banner gameName="Hex" setPriority="1" squareBannerImages="sq_hex" verticalBannerImages="ve_hex" AndroidUrl="com.example.hex"
                   spriteImages="btn_play" HasStrock="true" strockColor="#102030FF" strockSize="1 -2"
                   squareBannerButtonAlignment="BOTTOM CENTER 0 12"/>)";
    GameObject* root = nullptr;
};

TEST_F(StaticBannerAdsTest, EnablingDropsSwitchedOffRecordsOrdersByPriorityAndAlternatesTheShape)
{
    StaticBannerAdsController& banner = Make(kGames);
    ASSERT_EQ(banner.Records().size(), 2u);
    EXPECT_EQ(banner.Records()[0].gameName, "Hex");
    EXPECT_EQ(banner.Records()[1].gameName, "Glow");
    EXPECT_FALSE(banner.IsSquareCalled()) << "nothing stored: vertical first";
    banner.ShowMainScreenAds();
    EXPECT_EQ(banner.Shape(), BannerAdType::VerticalBanner);
    // Switching the object off and on is what changes the shape for the next show: vertical, then
    // square, then vertical again.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(banner.IsSquareCalled());
    EXPECT_FALSE(Part("MainContent/Panel").ActiveSelf()) << "disabling hid the banner";
    banner.ShowMainScreenAds();
    EXPECT_EQ(banner.Shape(), BannerAdType::SquareBanner);
    EXPECT_EQ(RectOf(Part("MainContent/Panel")).AnchorMin(), (Vec2 { 1, 0 })) << "bottom right";
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(banner.IsSquareCalled());

    // With every record off a show hides the panel; so does the stored removal.
    StaticBannerAdsController& none = Make(R"(<Banner gameName="A" IsEnableForAd="false"/>)");
    // Switched on by hand, since a panel that was never shown would pass the check below without
    // having been hidden.
    Part("MainContent/Panel").SetActive(true);
    none.ShowAds(BannerAdType::SquareBanner, V::BOTTOM, H::RIGHT, { 10, 10 }, 1);
    EXPECT_FALSE(none.IsShowing());
    EXPECT_FALSE(Part("MainContent/Panel").ActiveSelf());
    settings.Set(setting::RemoveAdsStatus, 1);
    StaticBannerAdsController& removed = Make(kGames);
    removed.ShowMainScreenAds();
    EXPECT_FALSE(removed.IsShowing());
}

TEST_F(StaticBannerAdsTest, TheBannerCrossFadesToTheNextGameEachIntervalAndTheButtonTakesEachRecordsLook)
{
    Screen::SetSize(720, 1280);
    StaticBannerAdsController& banner = Make(kGames, 4);
    banner.ShowAds(BannerAdType::SquareBanner, V::BOTTOM, H::CENTER, { 0, 20 }, 1);
    GameObject& panel = Part("MainContent/Panel");
    GameObject& play = Part("MainContent/Panel/Banner/btnPlay");
    Text& label = *play.Find("Text")->GetComponent<Text>();
    ASSERT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(Banner().Sprite(), "sq_hex");
    EXPECT_EQ(RectOf(panel).SizeDelta(), (Vec2 { 300, 325 })) << "the picture's size and 25 for the button";
    // The width to height ratio is 720 / 1280 = 0.5625, which gives a scale of 0.36 / 1.33, about
    // 0.27.
    EXPECT_NEAR(RectOf(panel).LocalScale().x, 0.5625f * 0.64f / 1.33f, 1e-4) << "a square banner on a narrow screen shrinks";
    EXPECT_EQ(RectOf(play).AnchorMin(), (Vec2 { 0.5f, 0 }));
    // The button is 60 high and the record asks for "BOTTOM CENTER 0 12", so its centre lies 30 +
    // 12 = 42 above the bottom edge.
    EXPECT_EQ(RectOf(play).AnchoredPosition(), (Vec2 { 0, 42 })) << "half its height and 12 up";
    // The record's "1 -2" gives a width of 2, in place of the 3 that the template put on the
    // label.
    EXPECT_FLOAT_EQ(label.OutlineWidth(), 2);
    EXPECT_EQ(label.OutlineColor(), (Color { 0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1 }));
    EXPECT_EQ(label.ShadowOffset(), (Vec2 {})) << "no shadow on this record";
    EXPECT_EQ(banner.Displayed().gameName, "Hex");

    banner.ShowAds(BannerAdType::SquareBanner, V::TOP, H::LEFT, { 0, 0 }, 1);
    // Top left would have moved the anchor to (0, 1); it is still at the bottom centre of the
    // first call.
    EXPECT_EQ(RectOf(panel).AnchorMin(), (Vec2 { 0.5f, 0 })) << "the same shape again changes nothing";

    // Just past the 4 s interval: the copy already has the next picture while the banner still
    // holds the old one.
    Step(4.05);
    EXPECT_EQ(Part("MainContent/Panel/Dummy").GetComponent<Image>()->Sprite(), "sq_glow");
    EXPECT_EQ(Banner().Sprite(), "sq_hex") << "the old picture stays until the fade ends";
    Step(0.3);
    // "BOTTOM RIGHT 10 5" counts inward from the corner, so x is -(60 + 10) = -70 and y is 30 + 5
    // = 35 for the 120 by 60 button.
    EXPECT_EQ(RectOf(play).AnchoredPosition(), (Vec2 { -70, 35 })) << "the button moved while it was shrunk";
    EXPECT_EQ(label.FontSize(), 26);
    EXPECT_FLOAT_EQ(label.OutlineWidth(), 0) << "no outline on this record";
    EXPECT_EQ(label.GetColor(), (Color { 1, 0xE0 / 255.0f, 0, 1 }));
    EXPECT_EQ(label.ShadowOffset(), (Vec2 { 2, -2 }));
    EXPECT_FLOAT_EQ(label.ShadowColor().a, 0x80 / 255.0f);
    Step(0.3);
    EXPECT_EQ(Banner().Sprite(), "sq_glow");
    EXPECT_FLOAT_EQ(Part("MainContent/Panel/Dummy").GetComponent<Image>()->Alpha(), 0);
    Step(0.8);
    EXPECT_FLOAT_EQ(RectOf(play).LocalScale().x, 1) << "the button grew back";
    // The steps now add up to 8.75 s, which takes in the second change and its fade. With two
    // records left, that change wraps round to Hex.
    Step(3.3);
    EXPECT_EQ(Banner().Sprite(), "sq_hex") << "after the last game the first again";

    // A landscape screen's square banner keeps its size; other shapes are always at 0.9.
    Screen::SetSize(1280, 720);
    banner.OnScreenSizeChanged();
    EXPECT_FLOAT_EQ(RectOf(panel).LocalScale().x, 1);
    // Unlike the repeated square call above, a call with another shape takes effect while the
    // banner is showing.
    banner.ShowAds(BannerAdType::VerticalBanner, V::CENTER, H::RIGHT, { 5, 5 }, 1);
    EXPECT_FLOAT_EQ(RectOf(panel).LocalScale().x, 0.9f);
}

TEST_F(StaticBannerAdsTest, PanelSlidesAndPlayButtonPlacesFollowTheAlignments)
{
    struct Slide {
        BannerAdType shape;
        V v;
        H h;
        bool slides;
        Vec2 from, to, end;
    };
    const Vec2 at { 30, 40 };
    // Offsets count inward from the chosen edge, so right turns x negative and top turns y
    // negative: (30, 40) at the top right is (-30, -40). Square banners move along y only, the
    // sliding vertical and horizontal ones along x only. The end is checked apart from the slide's
    // target because the two can differ, as for the centred vertical banner with y going from -40
    // to 40.
    for (const Slide& c : std::vector<Slide> {
             { BannerAdType::SquareBanner, V::TOP, H::RIGHT, true, { -30, 270 }, { -30, -40 }, { -30, -40 } },
             { BannerAdType::SquareBanner, V::CENTER, H::CENTER, true, { 30, 525 }, { 30, 40 }, { 30, 40 } },
             { BannerAdType::SquareBanner, V::BOTTOM, H::LEFT, true, { 30, -270 }, { 30, 40 }, { 30, 40 } },
             { BannerAdType::VerticalBanner, V::TOP, H::RIGHT, true, { 180, -40 }, { -30, -40 }, { -30, -40 } },
             { BannerAdType::VerticalBanner, V::CENTER, H::CENTER, true, { -785, -40 }, { 30, -40 }, { 30, 40 } },
             { BannerAdType::VerticalBanner, V::BOTTOM, H::LEFT, true, { -180, 40 }, { 30, 40 }, { 30, 40 } },
             { BannerAdType::HorizontalBanner, V::TOP, H::LEFT, true, { -180, -40 }, { 30, -40 }, { 30, 40 } },
             { BannerAdType::HorizontalBanner, V::BOTTOM, H::RIGHT, false, {}, {}, { -30, 40 } } }) {
        // Packs the case into one number for the failure message. The two alignments together give
        // 0 to 8, so the last digit names the place and the tens name the shape.
        SCOPED_TRACE(static_cast<int>(c.shape) * 10 + static_cast<int>(c.v) * 3 + static_cast<int>(c.h));
        const BannerSlide s = SlideFor(c.shape, c.v, c.h, at);
        EXPECT_EQ(s.slides, c.slides);
        if (c.slides) {
            EXPECT_EQ(s.from, c.from);
            EXPECT_EQ(s.to, c.to);
        }
        EXPECT_EQ(s.end, c.end);
    }

    struct Place {
        V v;
        H h;
        Vec2 anchored;
    };
    const Vec2 size { 120, 60 }; // the picture's native size
    // Half the button's size is added to the offset at an edge: 60 + 4 = 64 and 30 + 8 = 38, with
    // the signs pointing inward. In the centre the offset (4, 8) is used as it is.
    for (const Place& c : std::vector<Place> { { V::TOP, H::LEFT, { 64, -38 } }, { V::CENTER, H::CENTER, { 4, 8 } }, { V::BOTTOM, H::RIGHT, { -64, 38 } } }) {
        BannerAdButtonDetails button;
        button.verticalBannerButtonAlignment = { c.v, c.h, { 4, 8 } };
        EXPECT_EQ(PlayButtonAnchored(button, BannerAdType::VerticalBanner, size), c.anchored);
        // The anchor runs from left to right and from bottom to top, so top left is (0, 1) and
        // bottom right is (1, 0).
        EXPECT_EQ(AlignmentPoint(c.v, c.h), (Vec2 { static_cast<float>(c.h) / 2, 1 - static_cast<float>(c.v) / 2 }));
    }

    // The panel itself: anchored at the corner, slid in, put at its end after the slide.
    StaticBannerAdsController& banner = Make(kGames);
    banner.ShowAds(BannerAdType::SquareBanner, V::TOP, H::RIGHT, at, 1);
    RectTransform& panel = RectOf(Part("MainContent/Panel"));
    EXPECT_EQ(panel.Pivot(), (Vec2 { 1, 1 }));
    // Read before any step: the show puts the panel at the start of its slide at once, the same
    // point as in the first row of the table.
    EXPECT_EQ(panel.AnchoredPosition(), (Vec2 { -30, 270 }));
    Step(0.65);
    EXPECT_EQ(panel.AnchoredPosition(), (Vec2 { -30, -40 }));
}

TEST_F(StaticBannerAdsTest, ATapOpensTheShownGamesStorePageAndTheScaleSwitchesSpareCoveringScreens)
{
    StaticBannerAdsController& banner = Make(kGames, 0);
    banner.OnBannerAdClicked(false);
    Step(0.8);
    ASSERT_EQ(services.openedUrls.size(), 1u);
    EXPECT_EQ(services.openedUrls[0], "market://details?id=") << "before any show there is no game";
    EXPECT_EQ(audio.CountOneShots("tap"), 1);

    banner.ShowMainScreenAds();
    Part("MainContent/Panel/Banner").GetComponent<Button>()->OnClick.Invoke();
    Part("MainContent/Panel/Banner/btnPlay").GetComponent<Button>()->OnClick.Invoke();
    // Goes past the 0.3 s delay and the 0.7 s gate that the template gives both buttons, so a
    // second page would have opened by now if the second tap had counted.
    Step(0.8);
    ASSERT_EQ(services.openedUrls.size(), 2u) << "the second tap came while input was blocked";
    EXPECT_EQ(services.openedUrls[1], "market://details?id=com.example.hex");
    EXPECT_EQ(audio.CountOneShots("tap"), 1) << "a tap on the banner itself is silent";

    RectTransform& content = RectOf(Part("MainContent"));
    // The banner is hidden by scaling its content to zero, so the scale is what to check here and
    // not whether the object is active.
    banner.TemporaryDisableAds();
    EXPECT_FLOAT_EQ(content.LocalScale().x, 0);
    Prespawn("CoinShopPopup", true);
    stack->SpawnUIScreen("CoinShopPopup");
    Frame();
    banner.TemporaryEnableAds();
    EXPECT_FLOAT_EQ(content.LocalScale().x, 0) << "the shop covers the banner";
    stack->OnBackButtonPressed(true);
    // Gives the shop time to leave the stack; the switch is then called again, and this time the
    // scale returns to 1.
    Step(1);
    banner.TemporaryEnableAds();
    EXPECT_FLOAT_EQ(content.LocalScale().x, 1);
}

} // namespace
} // namespace tessivo
