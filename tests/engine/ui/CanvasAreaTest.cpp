#include "UiFixture.h"

#include "engine/Camera.h"
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tessivo {
namespace {

constexpr float kAbove = 16.f / 9.f, kAspect = 1136.f / 640.f;

class CanvasAreaTest : public UiFixture {
protected:
    void Size(int w, int h)
    {
        Screen::SetSize(w, h);
        canvas->Refresh();
    }
};

TEST_F(CanvasAreaTest, OnlyAWindowWiderThanTheLimitNarrowsTheCanvasToACentredArea)
{
    canvas->SetWideArea(kAbove, kAspect);
    struct Case {
        int w, h;
        Rect area;
    };
    const Case cases[] = {
        { 2560, 1080, { 321, 0, 1917, 1080 } }, // 1917 = 1080 x 1.775, what is left split in two
        { 1280, 720, { 0, 0, 1280, 720 } },     // 16:9 is a shade wider than 1.775 and keeps the window
        { 1920, 1080, { 0, 0, 1920, 1080 } },
        { 1136, 640, { 0, 0, 1136, 640 } },
        { 720, 1280, { 0, 0, 720, 1280 } },     // portrait
        { 3000, 1000, { 612, 0, 1775, 1000 } },
    };
    for (const Case& c : cases) {
        Size(c.w, c.h);
        EXPECT_EQ(canvas->ScreenArea(), c.area) << c.w << "x" << c.h;
        EXPECT_EQ(canvas->CoversScreen(), c.area.width == float(c.w)) << c.w << "x" << c.h;
        // The canvas is laid out for its area alone.
        EXPECT_FLOAT_EQ(canvas->Size().x * canvas->ScaleFactor(), c.area.width) << c.w << "x" << c.h;
    }
    canvas->SetWideArea(0, 0); // off: the whole window again
    Size(2560, 1080);
    EXPECT_TRUE(canvas->CoversScreen());
}

TEST_F(CanvasAreaTest, ANarrowedCanvasPlacesDrawsAndTakesTapsOnlyInsideItsArea)
{
    canvas->SetWideArea(kAbove, kAspect);
    Size(2560, 1080);
    const float s = canvas->ScaleFactor();
    // The canvas's lower-left corner is the area's, not the window's.
    EXPECT_EQ(canvas->CanvasToScreen(Vec2 { 0, 0 }), (Vec2 { 321, 1080 }));
    EXPECT_EQ(canvas->ScreenToCanvas({ 321 + 100 * s, 1080 - 50 * s }), (Vec2 { 100, 50 }));

    // A backdrop twice the canvas's width, centred on it: drawn only over the area.
    const Vec2 size = canvas->Size();
    Image* wide = Picture("Wide", nullptr, size / 2, { size.x * 2, size.y });
    const DrawList list = BuildDrawList(scene);
    const auto item = std::find_if(list.items.begin(), list.items.end(), [&](const DrawItem& d) { return d.source == wide->Id(); });
    ASSERT_NE(item, list.items.end());
    ASSERT_TRUE(item->clipped);
    EXPECT_NEAR(item->clipScreen.x, 321, 0.5f);
    EXPECT_NEAR(item->clipScreen.width, 1917, 0.5f);

    // Beside the area nothing of it takes the tap; inside, it does.
    EXPECT_EQ(events->RaycastTop({ 100, 540 }), nullptr);
    EXPECT_EQ(events->RaycastTop({ 1280, 540 }), &wide->Owner());
}

TEST_F(CanvasAreaTest, ACanvasDrawnThroughACameraKeepsToItsViewport)
{
    auto* camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
    canvas->SetWorldCamera(camera);
    struct Case {
        const char* name;
        int w, h;
        Rect viewport, area;
        bool wide;
    };
    for (const Case& c : {
             Case { "whole screen", 720, 1560, { 0, 0, 1, 1 }, { 0, 0, 720, 1560 }, false },
             // The viewport's origin is bottom-left: a top inset moves the area's top edge down.
             Case { "top inset", 720, 1560, { 0, 0, 1, 0.95f }, { 0, 78, 720, 1482 }, false },
             Case { "bottom inset", 720, 1560, { 0, 0.05f, 1, 0.95f }, { 0, 0, 720, 1482 }, false },
             Case { "left inset, then the wide limit", 2560, 1080, { 0.05f, 0, 0.95f, 1 }, { 385, 0, 1917, 1080 }, true },
             Case { "an empty viewport is no viewport", 720, 1280, { 0.5f, 0, 0, 1 }, { 0, 0, 720, 1280 }, false },
         }) {
        SCOPED_TRACE(c.name);
        canvas->SetWideArea(c.wide ? kAbove : 0, c.wide ? kAspect : 0);
        camera->rect = c.viewport;
        Size(c.w, c.h);
        EXPECT_EQ(canvas->ScreenArea(), c.area);
        EXPECT_EQ(canvas->CoversScreen(), c.area == (Rect { 0, 0, float(c.w), float(c.h) }));
        EXPECT_FLOAT_EQ(canvas->Size().y * canvas->ScaleFactor(), c.area.height);
    }
    // A tap in the inset reaches nothing; the canvas's bottom-left corner sits on the area's.
    canvas->SetWideArea(0, 0);
    camera->rect = { 0, 0.05f, 1, 0.95f };
    Size(720, 1560);
    Image* floor = Picture("Floor", nullptr, { canvas->Size().x / 2, 20 }, { canvas->Size().x, 40 });
    EXPECT_EQ(canvas->CanvasToScreen(Vec2 { 0, 0 }), (Vec2 { 0, 1482 }));
    EXPECT_EQ(events->RaycastTop({ 360, 1470 }), &floor->Owner());
    EXPECT_EQ(events->RaycastTop({ 360, 1530 }), nullptr);
    camera->Owner().Destroy();
}

} // namespace
} // namespace tessivo
