/*
 * Checks that the layout components give a rectangle the values meant for the current screen
 * orientation, both when they are enabled and after a turn. The fixture puts an orientation
 * watcher on the canvas; a test then makes a detector, adds components to a fresh item through
 * Add, turns the screen and compares the rectangle with worked values. A turn is a new screen size
 * plus enough time for the decision, so a size change alone moves nothing yet. Components apply at
 * different moments, some on enable and some a frame or more later, and the Frame and Step calls
 * between checks follow that.
 */
#include "ShellFixture.h"

#include "core/SettingKeys.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Templates.h"
#include "shell/OrientationDetector.h"
#include "shell/layout/CustomAnchorSetter.h"
#include "shell/layout/CustomTransfromSetter.h"
#include "shell/layout/OrientationChangedTrigger.h"
#include "shell/layout/UIBackground.h"
#include "shell/layout/UIPivotHandler.h"
#include "shell/layout/UIPopUpScale_Proportion.h"
#include "shell/layout/UIPopup.h"
#include "shell/layout/UIPopup_Position.h"
#include "shell/layout/UIPopup_Size.h"

namespace tessivo::test {
namespace {

// The detector and its canvas watcher over a 1080 x 1920 screen; Turn resizes
// the screen and lets the decision come.
class LayoutComponentsTest : public ShellFixture {
protected:
    LayoutComponentsTest()
    {
        // Screen holds static state, so it is reset here and again in the destructor; otherwise a
        // size set by one test would reach the next.
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        canvas->AddComponent<CheckOrientation>();
    }
    ~LayoutComponentsTest() override { Screen::Reset(); }

    // Gives the new detector 0.2 s, as Turn does, to settle before the test adds its items.
    void Detector(GameOrientation policy = GameOrientation::Portrait)
    {
        detector = scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>(policy);
        Step(0.2);
    }
    void Turn(int width, int height)
    {
        Screen::SetSize(width, height);
        Step(0.2);
    }
    // A fresh object under the canvas with a rectangle of known values.
    GameObject* Item(const char* name = "Item")
    {
        GameObject* o = scene.CreateObject(name, canvas);
        RectTransform& r = RectOf(*o);
        r.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
        r.SetPivot({ 0.5f, 0.5f });
        // Tests compare with (7, 9) and 100 x 50 to show that a component left position and size
        // alone, so changing these numbers means changing those checks.
        r.SetAnchoredPosition({ 7, 9 });
        r.SetSizeDelta({ 100, 50 });
        return o;
    }
    // The object is switched off first, so set fills in the fields before the component is
    // enabled; otherwise one that applies on enable would lay out with its defaults. T has to be
    // named at the call, since it cannot be deduced from a lambda. A second Add on the same object
    // also disables and enables the components added before.
    template <typename T>
    T* Add(GameObject* o, std::function<void(T&)> set)
    {
        o->SetActive(false);
        T* c = o->AddComponent<T>();
        set(*c);
        o->SetActive(true); // enabled with its values, as a template would leave it
        return c;
    }

    OrientationDetector* detector = nullptr;
};

::testing::AssertionResult Same(Vec2 got, Vec2 want)
{
    // Each coordinate may differ by less than 1e-4, which absorbs float rounding. A NaN fails as
    // well, because a comparison with it is false.
    if (std::fabs(got.x - want.x) < 1e-4f && std::fabs(got.y - want.y) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") instead of (" << want.x << ", " << want.y << ")";
}
::testing::AssertionResult Same(Vec3 got, Vec3 want)
{
    if (Same(Vec2 { got.x, got.y }, Vec2 { want.x, want.y }) && std::fabs(got.z - want.z) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") instead of (" << want.x << ", " << want.y << ", " << want.z << ")";
}

TEST_F(LayoutComponentsTest, AnchorSetterAppliesItsSetOnEnableAndOnEveryTurn)
{
    Detector();
    GameObject* full = Item("Full");
    Add<CustomAnchorSetter>(full, [](CustomAnchorSetter& a) {
        a.doUpdatePosition = a.doUpdateOffset = a.doUpdatePivot = a.doUpdateSizeDelta = true;
        a.Anchor_min_P = { 0, 0 }, a.Anchor_max_P = { 1, 0.5f }, a.Pivot_P = { 0.5f, 0 }, a.Position_P = { 0, 40 }, a.size_P = { -20, 300 };
        a.Anchor_min_L = { 0.5f, 0 }, a.Anchor_max_L = { 1, 1 }, a.Pivot_L = { 1, 0.5f }, a.Position_L = { -30, 0 }, a.size_L = { 400, -60 };
    });
    GameObject* anchorsOnly = Item("AnchorsOnly");
    // No doUpdate flag is set here: the anchors must still follow the turn, while position, size
    // and pivot keep the values from Item.
    Add<CustomAnchorSetter>(anchorsOnly, [](CustomAnchorSetter& a) {
        a.Anchor_min_P = a.Anchor_max_P = { 0.5f, 1 };
        a.Anchor_min_L = a.Anchor_max_L = { 0, 0.5f };
    });

    // The first pass sets the size the screen already has, so it sees what enabling applied. The
    // third shows that turning back restores the portrait set.
    for (bool landscape : { false, true, false }) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        if (landscape)
            Turn(1920, 1080);
        else
            Turn(1080, 1920);
        const RectTransform& r = RectOf(*full);
        EXPECT_TRUE(Same(r.AnchorMin(), landscape ? Vec2 { 0.5f, 0 } : Vec2 { 0, 0 }));
        EXPECT_TRUE(Same(r.AnchorMax(), landscape ? Vec2 { 1, 1 } : Vec2 { 1, 0.5f }));
        EXPECT_TRUE(Same(r.Pivot(), landscape ? Vec2 { 1, 0.5f } : Vec2 { 0.5f, 0 }));
        EXPECT_TRUE(Same(r.AnchoredPosition(), landscape ? Vec2 { -30, 0 } : Vec2 { 0, 40 }));
        EXPECT_TRUE(Same(r.SizeDelta(), landscape ? Vec2 { 400, -60 } : Vec2 { -20, 300 }));
        const RectTransform& a = RectOf(*anchorsOnly);
        EXPECT_TRUE(Same(a.AnchorMin(), landscape ? Vec2 { 0, 0.5f } : Vec2 { 0.5f, 1 }));
        EXPECT_TRUE(Same(a.AnchoredPosition(), { 7, 9 }));
        EXPECT_TRUE(Same(a.SizeDelta(), { 100, 50 }));
        EXPECT_TRUE(Same(a.Pivot(), { 0.5f, 0.5f }));
    }
    // Opened while landscape: laid out for it at once.
    Turn(1920, 1080);
    GameObject* late = Item("Late");
    // No turn follows, so this anchor can only come from enabling the component.
    Add<CustomAnchorSetter>(late, [](CustomAnchorSetter& a) { a.Anchor_max_L = { 0.25f, 0.75f }; });
    EXPECT_TRUE(Same(RectOf(*late).AnchorMax(), { 0.25f, 0.75f }));
}

TEST_F(LayoutComponentsTest, TransformSetterTurnsScalesAndMovesPerOrientation)
{
    Detector();
    GameObject* o = Item();
    Add<CustomTransfromSetter>(o, [](CustomTransfromSetter& t) {
        t.doUpdateRotation = t.doUpdateScale = t.doUpdatePosition = true;
        t.Rotation_P = { 0, 0, 0 }, t.Scale_P = { 1, 1, 1 }, t.Position_P = { 10, 20, 0 };
        t.Rotation_L = { 0, 0, 90 }, t.Scale_L = { 0.8f, 0.8f, 1 }, t.Position_L = { -10, 5, 0 };
    });
    EXPECT_EQ(RectOf(*o).Rotation(), 0);
    Turn(1920, 1080);
    // The rectangle's rotation is a single number, which matches the z of Rotation_L.
    EXPECT_EQ(RectOf(*o).Rotation(), 90);
    EXPECT_TRUE(Same(RectOf(*o).LocalScale(), { 0.8f, 0.8f, 1 }));
    EXPECT_TRUE(RectOf(*o).LocalPosition() == (Vec2 { -10, 5 }));
    detector->currentOrientation = ScreenOrientation::LandscapeRight; // read as landscape too
    // Switching off and on makes the component read the detector again without any screen change.
    // A portrait reading would put the rotation back to 0.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(RectOf(*o).Rotation(), 90);
}

TEST_F(LayoutComponentsTest, PivotPresetsSetAnchorsAndPivotOnly)
{
    Detector();
    struct Case {
        AnchorPreset preset;
        Vec2 pivot, min, max;
    };
    // Along a stretched axis the anchors run from 0 to 1 and the pivot is 0.5; along any other
    // axis pivot, min and max are the same number. TopStretch, for example, has x at 0.5, 0 and 1,
    // and y at 1 for all three.
    for (const Case c : { Case { AnchorPreset::TopLeft, { 0, 1 }, { 0, 1 }, { 0, 1 } }, Case { AnchorPreset::BottomCenter, { 0.5f, 0 }, { 0.5f, 0 }, { 0.5f, 0 } },
             Case { AnchorPreset::TopStretch, { 0.5f, 1 }, { 0, 1 }, { 1, 1 } }, Case { AnchorPreset::LeftStretch, { 0, 0.5f }, { 0, 0 }, { 0, 1 } },
             Case { AnchorPreset::CenterVerticleStretch, { 0.5f, 0.5f }, { 0.5f, 0 }, { 0.5f, 1 } }, Case { AnchorPreset::FullStretch, { 0.5f, 0.5f }, { 0, 0 }, { 1, 1 } } }) {
        SCOPED_TRACE(int(c.preset));
        // Each case starts in portrait with MiddleCenter, so the values checked below must come
        // from the turn to landscape.
        Turn(1080, 1920);
        GameObject* o = Item();
        Add<UIPivotHandler>(o, [&](UIPivotHandler& p) {
            p.portraitPivot = AnchorPreset::MiddleCenter;
            p.landscapePivot = c.preset;
        });
        Turn(1920, 1080);
        const RectTransform& r = RectOf(*o);
        EXPECT_TRUE(Same(r.Pivot(), c.pivot));
        EXPECT_TRUE(Same(r.AnchorMin(), c.min));
        EXPECT_TRUE(Same(r.AnchorMax(), c.max));
        EXPECT_TRUE(Same(r.SizeDelta(), { 100, 50 }));
        EXPECT_TRUE(Same(r.AnchoredPosition(), { 7, 9 }));
        o->Destroy();
    }
}

TEST_F(LayoutComponentsTest, PopupScalesAFrameAfterItOpensAndStretchesByTheScreen)
{
    Detector();
    GameObject* stretched = Item("Stretched");
    Add<UIPopup>(stretched, [](UIPopup& p) {
        p.doUpdateScale = p.doEnableStretch = true;
        p.PortraitScale = { 0.8f, 0.8f, 1 };
        p.LandscapeScale = { 1, 1, 1 };
    });
    EXPECT_TRUE(Same(RectOf(*stretched).LocalScale(), { 1, 1, 1 }));
    // A plain item gives the offsets that a rectangle from Item has before any component touches
    // it.
    EXPECT_TRUE(RectOf(*stretched).OffsetMax() == RectOf(*Item("Plain")).OffsetMax()) << "nothing before its first frame";
    Frame();
    EXPECT_TRUE(Same(RectOf(*stretched).LocalScale(), { 0.8f, 0.8f, 1 }));
    EXPECT_TRUE(Same(RectOf(*stretched).OffsetMax(), { 1536, 864 })); // the height with the vertical scale, the width with the horizontal
    // On the 1080 x 1920 screen x is 1920 x 0.8 = 1536 and y is 1080 x 0.8 = 864; the lower corner
    // is the negative of the upper one.
    EXPECT_TRUE(Same(RectOf(*stretched).OffsetMin(), { -1536, -864 }));
    Turn(1920, 1080);
    // The product used for portrait would give 1080 and 1920 here, so scale one is a case of its
    // own with no offsets.
    EXPECT_TRUE(Same(RectOf(*stretched).OffsetMax(), { 0, 0 })) << "at scale one it fits the parent exactly";
    EXPECT_TRUE(Same(RectOf(*stretched).OffsetMin(), { 0, 0 }));
}

TEST_F(LayoutComponentsTest, ProportionalScaleMultipliesTheScaleItWasMadeWith)
{
    Detector();
    GameObject* o = Item();
    // Set before the component is added, because that scale is the base for the multiplier.
    RectOf(*o).SetLocalScale({ 1, 1, 1 });
    auto* proportion = Add<UIPopUpScale_Proportion>(o, [](UIPopUpScale_Proportion& p) {
        p.doUpdateScale = true;
        p.LandscapeMultiplier = 0.75f;
    });
    Turn(1920, 1080);
    EXPECT_TRUE(Same(RectOf(*o).LocalScale(), { 0.75f, 0.75f, 0.75f }));
    o->SetActive(false);
    // The result stays at 1 x 0.75 = 0.75. Working from the current scale instead of the base
    // would give 0.75 x 0.75 = 0.5625.
    o->SetActive(true); // not multiplied again
    EXPECT_TRUE(Same(RectOf(*o).LocalScale(), { 0.75f, 0.75f, 0.75f }));
    Turn(1080, 1920);
    EXPECT_TRUE(Same(RectOf(*o).LocalScale(), { 1, 1, 1 }));
    // The landscape product remains stored in the component after the screen has gone back to
    // portrait.
    EXPECT_TRUE(Same(proportion->landscapeScale, { 0.75f, 0.75f, 0.75f }));
}

TEST_F(LayoutComponentsTest, PositionAndSizeFollowAndNewPositionsApplyAtTheNextApplication)
{
    Detector();
    GameObject* o = Item();
    auto* position = Add<UIPopup_Position>(o, [](UIPopup_Position& p) {
        p.doUpdatePosition = true;
        p.PortraitPostion = { 0, 100 };
        p.LandscapePosition = { 200, 0 };
    });
    // This Add also disables and enables the position component, so its portrait position has been
    // applied by the checks below.
    Add<UIPopup_Size>(o, [](UIPopup_Size& s) {
        s.PortraitSize = { 300, 600 };
        s.LandscapeSize = { 600, 300 };
    });
    EXPECT_TRUE(Same(RectOf(*o).AnchoredPosition(), { 0, 100 }));
    EXPECT_TRUE(Same(RectOf(*o).SizeDelta(), { 300, 600 }));
    RectOf(*o).SetAnchoredPosition({ 1, 1 }); // placed by something else in its first frame
    // Two frames are needed: the component's first, and the one after it, in which the position is
    // applied again over the (1, 1).
    Frame();
    Frame();
    EXPECT_TRUE(Same(RectOf(*o).AnchoredPosition(), { 0, 100 })) << "applied again one frame after its first";

    // Writing the field moves nothing by itself. The (0, 0) shows up when portrait is next
    // applied, which here takes a turn to landscape and back.
    position->PortraitPostion = { 0, 0 }; // as another screen resets it
    EXPECT_TRUE(Same(RectOf(*o).AnchoredPosition(), { 0, 100 }));
    Turn(1920, 1080);
    EXPECT_TRUE(Same(RectOf(*o).AnchoredPosition(), { 200, 0 }));
    EXPECT_TRUE(Same(RectOf(*o).SizeDelta(), { 600, 300 }));
    Turn(1080, 1920);
    EXPECT_TRUE(Same(RectOf(*o).AnchoredPosition(), { 0, 0 }));
}

TEST_F(LayoutComponentsTest, BackgroundStartsInPortraitAndSettlesOverFiveSizingsAfterATurn)
{
    Detector();
    // The screen is turned before the background exists, so the background is enabled in landscape
    // with no turn of its own to react to.
    Turn(1920, 1080);
    GameObject* parent = Item("Parent");
    RectOf(*parent).SetSizeDelta({ 800, 600 });
    GameObject* background = scene.CreateObject("Background", parent);
    background->AddComponent<UIBackground>();
    Frame();
    // The parent is 800 x 600, and the portrait square has a side of 600, its height.
    EXPECT_TRUE(Same(RectOf(*background).SizeDelta(), { 600, 600 })) << "enabled in landscape: the portrait square until the next turn";
    EXPECT_TRUE(Same(RectOf(*background).AnchoredPosition(), { 0, 0 }));

    Turn(1080, 1920);
    Screen::SetSize(1920, 1080); // the next decision is due 0.15 s after this
    Step(0.2);
    EXPECT_TRUE(Same(RectOf(*background).SizeDelta(), { 800, 800 }));
    // The landscape square is as wide as the parent, 800, which is 200 more than the parent's
    // height; the position is half of that, downwards.
    EXPECT_TRUE(Same(RectOf(*background).AnchoredPosition(), { 0, -100 }));
    // The width changes with no new turn, so the 900 square must come from a sizing still pending
    // from the last one.
    RectOf(*parent).SetSizeDelta({ 900, 600 }); // the parent settles late
    Step(0.5);
    EXPECT_TRUE(Same(RectOf(*background).SizeDelta(), { 900, 900 })) << "the last sizing, 0.6 s after the turn, follows it";

    detector->currentOrientation = ScreenOrientation::Portrait; // a landscape sizing checks the orientation when it runs
    RectOf(*parent).SetSizeDelta({ 1000, 600 });
    background->SetActive(false);
    background->SetActive(true); // portrait sizings now
    Step(0.1);
    // Goes inactive while portrait sizings are still pending. One that ran during the next second
    // would read the new height and leave 700 x 700 instead of 600 x 600.
    background->SetActive(false);
    RectOf(*parent).SetSizeDelta({ 1000, 700 });
    Step(1);
    EXPECT_TRUE(Same(RectOf(*background).SizeDelta(), { 600, 600 })) << "disabled: the pending sizings stop";
}

TEST_F(LayoutComponentsTest, TriggerSetsTheStackCanvasAndItsMatchPerPolicy)
{
    auto* stackScaler = canvas->AddComponent<CanvasScaler>();
    struct Case {
        const char* name;
        GameOrientation policy;
        int width, height;
        Vec2 reference; // of the stack's canvas once settled
        float match;    // of its own canvas once settled
    };
    // A marker value, put back at the start of each case: finding (1, 1) at the end shows that the
    // trigger did not write to the stack's canvas.
    const Vec2 untouched { 1, 1 };
    for (const Case& c : {
             Case { "tall portrait, auto-rotation", GameOrientation::AutoRotation, 1080, 2280, { 720, 1280 }, 0 },
             Case { "tall landscape, auto-rotation", GameOrientation::AutoRotation, 2280, 1080, untouched, 0.77f },
             Case { "landscape, auto-rotation", GameOrientation::AutoRotation, 1920, 1080, untouched, 0.7f },
             Case { "portrait policy", GameOrientation::Portrait, 1080, 1920, { 720, 1280 }, 1 },
             Case { "landscape under the portrait policy", GameOrientation::Portrait, 1920, 1080, { 1280, 720 }, 1 },
             Case { "landscape policy", GameOrientation::Landscape, 1920, 1080, { 1280, 720 }, 1 },
             Case { "portrait under the landscape policy", GameOrientation::Landscape, 1080, 1920, untouched, 1 },
         }) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        stackScaler->SetReferenceResolution(untouched);
        auto* d = scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>(c.policy);
        Frame();
        if (d->isHardLocked) { // as if the player had consented and a game had freed the rotation
            settings.Set(setting::GDPRPopup, 1);
            d->UnlockOrientation(true);
        }
        // Decides at once, so the orientation is settled before the trigger below is enabled.
        d->CheckOrientation();
        GameObject* own = scene.CreateObject("Own", canvas);
        auto* scaler = own->AddComponent<CanvasScaler>();
        auto* trigger = own->AddComponent<OrientationChangedTrigger>();
        // Whole-number form of "longer side over shorter side is above 1.8". For 2280 x 1080 it is
        // 22800 > 19440, so the match is 0; for 1920 x 1080 it is 19200 < 19440, so the match is
        // 1.
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.width * 10 > c.height * 18 || c.height * 10 > c.width * 18 ? 0 : 1) << "on enable, by the aspect";
        Frame();
        // One frame later the value chosen by aspect has given way to the one for policy and
        // orientation: the tall portrait case stays at 0, while 1920 x 1080 under auto-rotation
        // goes from 1 to 0.7.
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match);
        EXPECT_TRUE(stackScaler->ReferenceResolution() == c.reference);
        // The ratio is longer over shorter in portrait too: 1920 / 1080 is about 1.78, whereas
        // width over height would give 0.56 there.
        EXPECT_GT(trigger->screenAspectRatio, 1.7f);
        // The trigger and the detector go at the end of each case, with a frame after them,
        // because the next case makes its own pair under its own policy.
        own->Destroy();
        d->Owner().Destroy();
        Frame();
    }
}

TEST_F(LayoutComponentsTest, ATemplateSetsBothLayoutsAndTheScreenShowsTheOneOfEachTurn)
{
    Detector();
    // Attributes carry the names of the component fields, and a vector is its numbers parted by a
    // space. The panel's three components share one rectangle but write different parts of it:
    // size, position, and anchors with pivot.
    auto node = Templates::Parse(R"(<Object name="Popup">
        <Object name="Panel">
          <RectTransform sizeDelta="600 800"/>
          <UIPopup_Size PortraitSize="600 800" LandscapeSize="900 500"/>
          <UIPopup_Position doUpdatePosition="true" PortraitPostion="0 40" LandscapePosition="-200 0"/>
          <UIPivotHandler portraitPivot="TopCenter" landscapePivot="MiddleLeft"/>
        </Object>
        <Object name="Badge">
          <RectTransform/>
          <CustomAnchorSetter Anchor_min_P="1 1" Anchor_max_P="1 1" Anchor_min_L="0 0" Anchor_max_L="0 1"
                              doUpdateSizeDelta="true" size_P="80 80" size_L="120 0"/>
          <UIPopUpScale_Proportion doUpdateScale="true" LandscapeMultiplier="0.5"/>
        </Object>
      </Object>)", "inline");
    // Stops the test here on a parse failure, since the next line dereferences the node.
    ASSERT_TRUE(node);
    GameObject* popup = Templates::Build(*node, scene, canvas);
    ASSERT_NE(popup, nullptr);
    const RectTransform& panel = RectOf(*popup->Find("Panel"));
    const RectTransform& badge = RectOf(*popup->Find("Badge"));
    // Landscape comes round twice, so a multiplier applied to the current scale would show up as
    // 0.25 instead of 0.5 the second time.
    for (bool landscape : { false, true, false, true }) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        if (landscape)
            Turn(1920, 1080);
        else
            Turn(1080, 1920);
        EXPECT_TRUE(Same(panel.SizeDelta(), landscape ? Vec2 { 900, 500 } : Vec2 { 600, 800 }));
        EXPECT_TRUE(Same(panel.AnchoredPosition(), landscape ? Vec2 { -200, 0 } : Vec2 { 0, 40 }));
        EXPECT_TRUE(Same(panel.Pivot(), landscape ? Vec2 { 0, 0.5f } : Vec2 { 0.5f, 1 }));
        EXPECT_TRUE(Same(badge.AnchorMax(), landscape ? Vec2 { 0, 1 } : Vec2 { 1, 1 }));
        EXPECT_TRUE(Same(badge.SizeDelta(), landscape ? Vec2 { 120, 0 } : Vec2 { 80, 80 }));
        EXPECT_TRUE(Same(badge.LocalScale(), landscape ? Vec3 { 0.5f, 0.5f, 0.5f } : Vec3 { 1, 1, 1 }));
    }
}

} // namespace
} // namespace tessivo::test
