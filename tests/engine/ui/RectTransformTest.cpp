/*
 * Checks how a rect is placed inside its parent, and how a canvas turns screen pixels into its own
 * units. The rect tests build a small parent and child by hand, set the layout values and compare
 * what is read back with worked numbers. The scaler is tested alone, with the screen size passed
 * in. The canvas tests take the fixture instead, since they need the shared screen size and a live
 * canvas that follows it.
 */
#include "UiFixture.h"

#include "engine/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; // in the parent's space, parent rect (0, 0, 400, 200)
};

TEST(RectTransform, PlacesItselfInTheParentByAnchorsPivotAndSize)
{
    // Size is the anchor span plus sizeDelta, and the pivot lands at its share of the anchor span
    // plus anchoredPosition. For "stretch with insets" that is 400 - 20 by 200 - 40, so 380x160,
    // with the pivot at (205, 100) and the lower corner at (205 - 190, 100 - 80) = (15, 20).
    const RectCase cases[] = {
        { "centred point", { .5f, .5f }, { .5f, .5f }, { .5f, .5f }, { 0, 0 }, { 100, 50 }, { 150, 75, 100, 50 } },
        { "lower-left pivot", { .5f, .5f }, { .5f, .5f }, { 0, 0 }, { 0, 0 }, { 100, 50 }, { 200, 100, 100, 50 } },
        { "top-right corner", { 1, 1 }, { 1, 1 }, { 1, 1 }, { -10, -10 }, { 100, 50 }, { 290, 140, 100, 50 } },
        { "full stretch", { 0, 0 }, { 1, 1 }, { .5f, .5f }, { 0, 0 }, { 0, 0 }, { 0, 0, 400, 200 } },
        { "stretch with insets", { 0, 0 }, { 1, 1 }, { .5f, .5f }, { 5, 0 }, { -20, -40 }, { 15, 20, 380, 160 } },
        { "top band", { 0, 1 }, { 1, 1 }, { .5f, 1 }, { 0, 0 }, { 0, 60 }, { 0, 140, 400, 60 } },
        { "left column", { 0, 0 }, { 0, 1 }, { 0, .5f }, { 10, 0 }, { 80, 0 }, { 10, 0, 80, 200 } },
    };
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    RectTransform& prt = RectOf(*parent);
    // Anchors and pivot at zero put the parent's lower-left corner on the world origin, so the
    // child's world rect can be compared directly with numbers in the parent's space.
    prt.SetAnchors({ 0, 0 }, { 0, 0 });
    prt.SetPivot({ 0, 0 });
    prt.SetSizeDelta({ 400, 200 });
    GameObject* child = scene.CreateObject("Child", parent);
    RectTransform& rt = RectOf(*child);
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One child serves every case, so all four values are set each time and nothing carries
        // over from the case before.
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        const Rect world = rt.WorldRect();
        ExpectNear(world.Min(), c.expected.Min());
        ExpectNear(world.Size(), c.expected.Size());
    }
}

TEST(RectTransform, OffsetsMoveOneEdgeAndKeepTheOther)
{
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    RectOf(*parent).SetSizeDelta({ 400, 200 });
    RectTransform& rt = RectOf(*scene.CreateObject("Child", parent));
    rt.SetAnchors({ 0, 0 }, { 1, 1 });
    rt.SetSizeDelta({ 0, 0 });
    rt.SetOffsetMin({ 10, 20 });
    rt.SetOffsetMax({ -30, -40 });
    ExpectNear(rt.OffsetMin(), { 10, 20 });
    ExpectNear(rt.OffsetMax(), { -30, -40 });
    // The insets come off the parent's 400x200: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    ExpectNear(rt.Size(), { 360, 140 });
    // The anchors still span the parent's 400, so a width of 100 has to be reached through the
    // size alone.
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    EXPECT_NEAR(rt.Size().x, 100, 1e-3f);
}

TEST(RectTransform, WorldAndLocalPointsRoundTripThroughScaleAndRotation)
{
    Scene scene;
    GameObject* a = scene.CreateObject("A");
    RectTransform& art = RectOf(*a);
    art.SetAnchoredPosition({ 300, 500 });
    art.SetRotation(30);
    // Uneven scale above a rotated child skews the child's space, so the inverse must undo the
    // whole chain and not just one rotation and one scale.
    art.SetLocalScale({ 2, 0.5f, 1 });
    GameObject* b = scene.CreateObject("B", a);
    RectTransform& brt = RectOf(*b);
    brt.SetAnchoredPosition({ 40, -20 });
    brt.SetRotation(-75);
    brt.SetLocalScale({ 0.8f, 1.5f, 1 });
    for (Vec2 p : { Vec2 { 0, 0 }, Vec2 { 12, -7 }, Vec2 { -100, 250 } })
        ExpectNear(brt.InverseTransformPoint(brt.TransformPoint(p)), p);

    // Setting a world position lands the pivot exactly there, whatever the parents do.
    brt.SetWorldPosition({ 123, 456 });
    ExpectNear(brt.WorldPosition(), { 123, 456 });
}

TEST(CanvasScaler, MatchBlendsTheWidthAndHeightFitsInLogSpace)
{
    // The expected scales rest on a 720x1280 reference. In the last case the fits are 1440 / 720 =
    // 2 and 1280 / 1280 = 1; halfway in log space is the square root of 2, about 1.414, where a
    // plain average would give 1.5.
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        { { 720, 1280 }, 0, 1 },
        { { 1080, 1920 }, 0, 1.5f },
        { { 1080, 2340 }, 0, 1.5f },              // width fit
        { { 1080, 2340 }, 1, 2340.f / 1280 },      // height fit
        { { 1440, 1280 }, 0.5f, std::sqrt(2.f) },  // halfway between 2 and 1
    };
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

class CanvasSpace : public UiFixture {};

TEST_F(CanvasSpace, ScreenPixelsMapToCanvasUnitsWithYFlipped)
{
    Screen::SetSize(1080, 1920);
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
    ExpectNear(canvas->Size(), { 720, 1280 });
    // Screen y grows downwards, so the bottom-left pixel is the canvas origin. The next point is
    // 540 / 1.5 = 360 across, and pixel row 0 is the canvas top at 1280.
    ExpectNear(canvas->ScreenToCanvas({ 0, 1920 }), { 0, 0 });
    ExpectNear(canvas->ScreenToCanvas({ 540, 0 }), { 360, 1280 });
    ExpectNear(canvas->CanvasToScreen(canvas->ScreenToCanvas({ 77, 910 })), { 77, 910 });
    // The root rect covers the canvas from the world origin.
    const Rect root = RectOf(*canvasObject).WorldRect();
    ExpectNear(root.Min(), { 0, 0 });
    ExpectNear(root.Size(), { 720, 1280 });
}

TEST_F(CanvasSpace, ResizeIsReportedOnceAndStretchedChildrenFollow)
{
    int resized = 0;
    canvas->OnResized.Add([&] { ++resized; });
    RectTransform& full = RectOf(*scene.CreateObject("Full", canvasObject));
    full.SetAnchors({ 0, 0 }, { 1, 1 });
    full.SetSizeDelta({ 0, 0 });
    Screen::SetSize(1280, 720); // landscape with a width match: 720 / 1280 * ... per the scaler
    // The second frame sees the same screen size, so a report sent on every frame would count 2
    // here.
    Frame(2);
    EXPECT_EQ(resized, 1);
    ExpectNear(full.WorldRect().Size(), canvas->Size());
    // One scale divides both sides of the screen, so the canvas keeps its landscape shape.
    EXPECT_GT(canvas->Size().x, canvas->Size().y);
}

} // namespace
} // namespace tessivo
