/*
 * Checks how a text item from the draw list becomes render items: the text alone, or a shadow copy
 * placed before it so that it is drawn underneath. The shadow's offset is given in canvas units
 * and must come out in pixels.
 */
#include "platform/render/DrawListAdapter.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

// A one-line label 100 x 50 canvas units drawn at 2 pixels a unit, with the
// screen's y running down.
DrawItem Label()
{
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    // Both quads list the same corners in the same order; y runs up in the first and down in the
    // second.
    item.world = { Vec2 { 0, 0 }, Vec2 { 0, 50 }, Vec2 { 100, 50 }, Vec2 { 100, 0 } };
    item.screen = { Vec2 { 0, 100 }, Vec2 { 0, 0 }, Vec2 { 200, 0 }, Vec2 { 200, 100 } };
    item.scaleFactor = 2;
    item.fontSize = 20;
    item.color = { 1, 1, 1, 0.5f };
    item.lines.push_back({ "PLAY", { 0, 0, 100, 50 } });
    return item;
}

TEST(DrawListAdapterTest, AShadowIsOneCopyUnderTheTextShiftedInCanvasUnits)
{
    DrawItem item = Label();
    std::vector<RenderItem> plain;
    ToRenderItems(item, plain);
    ASSERT_EQ(plain.size(), 1u) << "no offset: no shadow";

    item.shadowColor = { 0, 0, 0, 0.8f };
    // At 2 pixels a unit this is 4 pixels right and, with y flipped, 6 down.
    item.shadowOffset = { 2, -3 }; // right and down
    std::vector<RenderItem> out;
    ToRenderItems(item, out);
    ASSERT_EQ(out.size(), 2u);
    const RenderItem& shadow = out[0];
    const RenderItem& text = out[1];
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(shadow.quad[i].x, text.quad[i].x + 4);
        EXPECT_FLOAT_EQ(shadow.quad[i].y, text.quad[i].y + 6);
    }
    // 0.8 of the shadow times 0.5 of the text.
    EXPECT_FLOAT_EQ(shadow.color.a, 0.4f) << "the text's own alpha carries over";
    EXPECT_EQ(text.color, item.color);

    item.shadowColor.a = 0;
    out.clear();
    ToRenderItems(item, out);
    EXPECT_EQ(out.size(), 1u) << "a clear shadow is not drawn";
}

} // namespace
} // namespace tessivo
