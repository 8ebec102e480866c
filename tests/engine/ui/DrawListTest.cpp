/*
 * Builds draw lists from small scenes and checks what each item carries: colour, corners, clip,
 * text lines and its place in the order. The tests change the scene and call BuildDrawList again,
 * since a list is a snapshot that does not follow later changes. Items are traced back to the
 * component that made them by its id. The clipping test also asks the event system, because taps
 * have to respect the same clip as the drawing.
 */
#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

class DrawListTest : public UiFixture {
protected:
    // The result points into the given list and is valid only as long as that list. With a
    // temporary list it can be compared with null inside the same expression, but not kept. Null
    // means the component drew nothing.
    const DrawItem* ItemOf(const DrawList& list, const Component* c)
    {
        for (auto& item : list.items)
            if (item.source == c->Id())
                return &item;
        return nullptr;
    }
};

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheTreeAndHidesAtZero)
{
    GameObject* panel = Box("Panel", nullptr, { 360, 640 }, { 400, 400 });
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    GameObject* inner = Box("Inner", panel, { 360, 640 }, { 200, 200 });
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* img = inner->AddComponent<Image>();
    img->SetColor(Color::White().WithAlpha(0.8f));

    DrawList list = BuildDrawList(scene);
    const DrawItem* item = ItemOf(list, img);
    ASSERT_NE(item, nullptr);
    // The two groups and the picture's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(item->color.a, 0.2f);
    // The quad: world corners from lower-left, screen corners with y down.
    EXPECT_EQ(item->world[0], (Vec2 { 260, 540 }));
    EXPECT_EQ(item->world[2], (Vec2 { 460, 740 }));
    // Screen y is counted from the top of the 1280 high canvas, so the lower-left corner at world
    // y 540 lands at 1280 - 540 = 740.
    EXPECT_EQ(item->screen[0], (Vec2 { 260, 740 }));

    outer->SetAlpha(0);
    // At zero alpha the item is left out of the list altogether, not kept as an invisible quad.
    EXPECT_EQ(ItemOf(BuildDrawList(scene), img), nullptr);
}

TEST_F(DrawListTest, OrderFollowsCanvasSortingThenTheTree)
{
    Image* a = Picture("A", nullptr, { 100, 100 }, { 10, 10 });
    GameObject* over = Box("Over", nullptr, { 100, 100 }, { 10, 10 });
    auto* overCanvas = over->AddComponent<Canvas>();
    overCanvas->SetOverrideSorting(true);
    overCanvas->SetSortingOrder(3);
    Image* b = over->AddComponent<Image>();
    Image* c = Picture("C", nullptr, { 100, 100 }, { 10, 10 });

    // Each call builds a new list and takes the ids of all its items, so the comparisons would
    // also catch an extra or repeated item.
    auto order = [&] {
        std::vector<ObjectId> ids;
        for (auto& item : BuildDrawList(scene).items)
            ids.push_back(item.source);
        return ids;
    };
    // In the tree Over stands between A and C. Its sorting order of 3 lifts its picture past C
    // only while the override is on; without it the order 3 has no effect.
    EXPECT_EQ(order(), (std::vector<ObjectId> { a->Id(), c->Id(), b->Id() }));
    overCanvas->SetOverrideSorting(false);
    EXPECT_EQ(order(), (std::vector<ObjectId> { a->Id(), b->Id(), c->Id() }));
    c->Owner().SetAsFirstSibling();
    EXPECT_EQ(order(), (std::vector<ObjectId> { c->Id(), a->Id(), b->Id() }));
    over->SetActive(false);
    EXPECT_EQ(order(), (std::vector<ObjectId> { c->Id(), a->Id() }));
}

TEST_F(DrawListTest, MasksClipTheirChildrenAndTheSignatureTracksChanges)
{
    GameObject* view = Box("View", nullptr, { 360, 640 }, { 100, 100 });
    view->AddComponent<RectMask2D>();
    Image* inside = Picture("Inside", view, { 360, 640 }, { 300, 300 });
    DrawList first = BuildDrawList(scene);
    const DrawItem* item = ItemOf(first, inside);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->clipped);
    // The mask is 100 by 100 around (360, 640), so the clip starts at 310 and 590. The picture
    // itself reaches from x 210 to 510.
    EXPECT_EQ(item->clipWorld, (Rect { 310, 590, 100, 100 }));
    // Clicks outside the clip do not reach the clipped graphic.
    EXPECT_EQ(events->RaycastTop(Px({ 360, 640 })), &inside->Owner());
    // x = 480 lies inside the picture but past the clip's right edge at 410, so it is the clip
    // alone that turns the tap away.
    EXPECT_EQ(events->RaycastTop(Px({ 480, 640 })), nullptr);

    EXPECT_EQ(BuildDrawList(scene).signature, first.signature);
    RectOf(inside->Owner()).SetAnchoredPosition(RectOf(inside->Owner()).AnchoredPosition() + Vec2 { 1, 0 });
    // Moved by one unit the picture still covers the whole clip, yet the signature must differ: it
    // follows the item's own geometry, not just the visible part.
    EXPECT_NE(BuildDrawList(scene).signature, first.signature);
}

TEST_F(DrawListTest, TextCarriesItsLinesAndResolvedSize)
{
    Text* t = Box("Label", nullptr, { 360, 640 }, { 300, 100 })->AddComponent<Text>();
    t->SetText("Hello\nWorld");
    t->SetFontSize(30);
    t->SetFont("NotoSans-Bold");
    const DrawList list = BuildDrawList(scene);
    const DrawItem* item = ItemOf(list, t);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawItem::Kind::Text);
    EXPECT_EQ(item->fontSize, 30);
    EXPECT_EQ(item->font, "NotoSans-Bold");
    ASSERT_EQ(item->lines.size(), 2u);
    EXPECT_EQ(item->lines[1].text, "World");
    // The rect is 100 high around y = 640, which gives 640 + 50 = 690.
    EXPECT_FLOAT_EQ(item->lines[0].box.y + item->lines[0].box.height, 690); // top of the rect in world units
}

} // namespace
} // namespace tessivo
