/*
 * Checks the timing, the geometry and the input gate of a popup's slide-in and slide-out. The
 * fixture builds a small screen by hand and hands its parts to the animation component. Activating
 * the screen places the panel outside the view and closes the gate, SpawnAnim then runs the
 * entrance, and DispawnAnim runs the exit. Time moves only through Step, so the moment of a check
 * is the sum of the steps since the animation began, and changing one step shifts all the checks
 * after it.
 */
#include "ShellFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OrientationLayout.h"
#include "shell/PopUpTrasitionAnim.h"

namespace tessivo::test {
namespace {

// A result screen carrying the slide-in: the panel, its inner area, the key
// panel with the white image, the headline and one group of each kind.
class PopUpTrasitionAnimTest : public ShellFixture {
protected:
    PopUpTrasitionAnimTest()
    {
        screen = scene.CreateObject("LevelCompletedPopup", canvas);
        Stretch(*screen);
        // Kept inactive while it is put together, so the component's enable runs only when a test
        // activates the screen, with its references already set.
        screen->SetActive(false);
        panel = Child("MainContent", screen);
        Stretch(*panel);
        content = Child("Content", panel);
        Stretch(*content);
        key = Child("KeyPanel", panel);
        // The 200 matters later: the portrait stretch is expected to end at (640 + 200) * 2 = 1680
        // high.
        RectOf(*key).SetAnchoredPosition({ 0, 200 });
        white = Child("WhiteImage", panel);
        // In portrait the width of 300 must stay as it is while the height grows from 10.
        RectOf(*white).SetSizeDelta({ 300, 10 });
        headline = Child("TopContent", panel);
        headline->SetActive(false);
        portrait = Child("weldone_Screen_Anim_SPL", headline);
        landscape = Child("weldone_Screen_Anim_SPL_landscape", headline);
        landscape->SetActive(false);
        faded = Child("Stars", panel);
        // The group starts transparent and the two buttons start at scale 0, so each reveal can be
        // seen as a change to 1.
        faded->AddComponent<CanvasGroup>()->SetAlpha(0);
        video = Child("WatchVideo", panel);
        RectOf(*video).SetLocalScale({ 0, 0, 0 });
        scaled = Child("Retry", panel);
        RectOf(*scaled).SetLocalScale({ 0, 0, 0 });

        anim = screen->AddComponent<PopUpTrasitionAnim>();
        anim->MainContent.Set(&RectOf(*panel));
        anim->Content.Set(&RectOf(*content));
        anim->KeyPanel.Set(&RectOf(*key));
        anim->WhiteImageToStretch.Set(&RectOf(*white));
        anim->TopContentAnim.Set(headline);
        anim->AlphaBendList.emplace_back().Set(faded);
        anim->WatchVideoBtn.emplace_back().Set(video);
        anim->ScaleBendList.emplace_back().Set(scaled);
        // How far the inner area closes on exit: its top edge comes down by 100 and its bottom
        // edge goes up by 80.
        anim->Top = 100;
        anim->Bottom = 80;
    }

    GameObject* Child(const std::string& name, GameObject* parent)
    {
        GameObject* child = scene.CreateObject(name, parent);
        RectOf(*child);
        return child;
    }
    static void Stretch(GameObject& object)
    {
        // Anchors on the parent's corners with no extra size make the object fill its parent. Both
        // offsets are then 0, and a sideways move shows up equally in both.
        RectOf(object).SetAnchors({ 0, 0 }, { 1, 1 });
        RectOf(object).SetSizeDelta({ 0, 0 });
    }

    GameObject *screen, *panel, *content, *key, *white, *headline, *portrait, *landscape, *faded, *video, *scaled;
    PopUpTrasitionAnim* anim;
};

TEST_F(PopUpTrasitionAnimTest, SlidesInStretchesAndRevealsWithTheGateClosed)
{
    screen->SetActive(true);
    EXPECT_FALSE(InputController::canInput()) << "closed from the enable";
    EXPECT_EQ(anim->MainContentAnimFrom, 1000) << "portrait";
    // Both offsets carry the same -1000, so the panel is moved out to the left without changing
    // its size.
    EXPECT_EQ(RectOf(*panel).OffsetMin(), (Vec2 { -1000, 0 }));
    EXPECT_EQ(RectOf(*panel).OffsetMax(), (Vec2 { -1000, 0 }));
    EXPECT_EQ(anim->TransformHight, 1280);
    // The white image starts on the key panel and grows from there.
    EXPECT_EQ(RectOf(*white).WorldPosition(), RectOf(*key).WorldPosition());

    anim->SpawnAnim();
    Step(0.25);
    // Halfway through the 0.5 s, half of the 1000 is left.
    EXPECT_NEAR(RectOf(*panel).OffsetMin().x, -500, 1) << "a linear slide over 0.5 s";
    Step(0.25);
    EXPECT_EQ(RectOf(*panel).OffsetMax(), (Vec2 { 0, 0 }));

    // The stretch waits BetweenDelay, then grows over delayForContent; the headline
    // shows 0.15 s after the stretch began.
    Step(0.6);
    // This is 1.1 s after SpawnAnim and the next check is at 1.2 s, so the headline has to appear
    // between the two.
    EXPECT_FALSE(headline->ActiveSelf());
    Step(0.1);
    EXPECT_TRUE(headline->ActiveSelf());
    EXPECT_TRUE(portrait->ActiveSelf()) << "portrait keeps its own headline";
    Step(0.4);
    EXPECT_NEAR(RectOf(*white).SizeDelta().x, 300, 1e-3f);
    // At 1.6 s the stretch is complete: 840 * 2 = 1680, with the width untouched.
    EXPECT_NEAR(RectOf(*white).SizeDelta().y, (640 + 200) * 2, 1e-2f);

    Step(1.05); // 2.65 s: the group has faded in, the buttons wait their turn
    EXPECT_FLOAT_EQ(faded->GetComponent<CanvasGroup>()->Alpha(), 1);
    // The order is fixed: at 2.65 s both buttons are still at 0, at 3.15 s the video button is
    // full size and the other is not, and at 4.7 s both are.
    EXPECT_EQ(RectOf(*video).LocalScale().x, 0);
    Step(0.5);
    EXPECT_EQ(RectOf(*video).LocalScale(), (Vec3 { 1, 1, 1 }));
    EXPECT_EQ(RectOf(*scaled).LocalScale().x, 0);
    Step(1.55); // 4.7 s
    EXPECT_EQ(RectOf(*scaled).LocalScale(), (Vec3 { 1, 1, 1 }));
    EXPECT_FALSE(InputController::canInput()) << "still closed for the last 0.5 s";
    Step(0.3);
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(PopUpTrasitionAnimTest, LandscapeStartsFurtherOutAndSwapsTheHeadline)
{
    // Has to come before the activation, because the starting distance is already set once the
    // screen is enabled.
    OrientationLayout::SetLandscape(true);
    screen->SetActive(true);
    EXPECT_EQ(anim->MainContentAnimFrom, 2000);
    anim->SpawnAnim();
    // Past both the headline, which shows by 1.2 s, and the end of the stretch, reached by 1.6 s.
    Step(2.5);
    EXPECT_TRUE(landscape->ActiveSelf());
    EXPECT_FALSE(portrait->ActiveSelf());
    EXPECT_NEAR(RectOf(*white).SizeDelta().x, (640 + 300) * 2, 1e-2f);
    // The orientation is static and outlives the test, so it is put back to portrait for the tests
    // that follow.
    OrientationLayout::SetLandscape(false);
}

TEST_F(PopUpTrasitionAnimTest, ExitClosesTheInnerAreaThenSlidesOut)
{
    screen->SetActive(true);
    anim->SpawnAnim();
    // The entrance is over after about 5 s, so the exit starts from a resting screen.
    Step(6);
    anim->DispawnAnim();
    Step(0.5);
    EXPECT_EQ(RectOf(*content).OffsetMax(), (Vec2 { 0, -100 }));
    EXPECT_EQ(RectOf(*content).OffsetMin(), (Vec2 { 0, 80 }));
    // Taken once the inner area has closed. The panel must still be here 1 s into the exit and be
    // gone to the right by 1.5 s, the opposite side from where it came in.
    const float before = RectOf(*panel).AnchoredPosition().x;
    Step(0.5);
    EXPECT_EQ(RectOf(*panel).AnchoredPosition().x, before) << "waits BetweenDelay";
    Step(0.5);
    EXPECT_EQ(RectOf(*panel).AnchoredPosition().x, 1000);
}

// The gate never stays closed for good: not when the screen goes before its
// sequence ends, and not when nothing ever starts the sequence.
TEST_F(PopUpTrasitionAnimTest, TheGateNeverStaysClosedForGood)
{
    screen->SetActive(true);
    anim->SpawnAnim();
    // Well before the end of the sequence, so the normal reopening of the gate has not happened
    // yet.
    Step(1.5); // mid-stretch
    screen->SetActive(false);
    EXPECT_FALSE(InputController::canInput()) << "a short block, as at the sequence's end";
    Step(0.55);
    EXPECT_TRUE(InputController::canInput()) << "closed mid-sequence";

    screen->SetActive(true); // and this time nobody calls SpawnAnim
    // LongestHold is the component's own limit for an entrance that is never started. The gate is
    // checked 0.1 s before that limit and 0.1 s after it.
    Step(anim->LongestHold() - 0.1);
    EXPECT_FALSE(InputController::canInput());
    Step(0.2);
    EXPECT_TRUE(InputController::canInput()) << "never started";
}

} // namespace
} // namespace tessivo::test
