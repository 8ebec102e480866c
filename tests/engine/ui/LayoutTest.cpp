#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

class LayoutTest : public UiFixture {
protected:
    GameObject* Panel(Vec2 size)
    {
        GameObject* p = Box("Panel", nullptr, { 360, 640 }, size);
        return p;
    }
    std::vector<Rect> ChildRects(GameObject* parent)
    {
        std::vector<Rect> out;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            out.push_back(RectOf(*parent->Child(i)).WorldRect());
        return out;
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenLeftToRightWithPaddingAndSpacing)
{
    GameObject* panel = Panel({ 400, 100 }); // world x 160..560, y 590..690
    auto* row = panel->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({ 10, 10, 5, 5 });
    row->SetSpacing(20);
    row->SetChildForceExpand(false, false);
    row->SetChildAlignment(TextAnchor::MiddleLeft);
    for (int i = 0; i < 3; ++i)
        Box("C" + std::to_string(i), panel, {}, { 50, 40 });
    Frame();
    const auto r = ChildRects(panel);
    EXPECT_FLOAT_EQ(r[0].x, 170);
    EXPECT_FLOAT_EQ(r[1].x, 240);
    EXPECT_FLOAT_EQ(r[2].x, 310);
    EXPECT_FLOAT_EQ(r[0].y, 620); // centred vertically
    EXPECT_FLOAT_EQ(r[2].width, 50);
}

TEST_F(LayoutTest, ControlledAndExpandedChildrenShareTheRow)
{
    GameObject* panel = Panel({ 400, 100 });
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    column->SetChildControlSize(true, true);
    column->SetChildForceExpand(true, true);
    column->SetSpacing(10);
    for (int i = 0; i < 2; ++i)
        Box("C" + std::to_string(i), panel, {}, { 50, 40 });
    Frame();
    const auto r = ChildRects(panel);
    EXPECT_FLOAT_EQ(r[0].height, 45);
    EXPECT_FLOAT_EQ(r[0].width, 400);
    EXPECT_FLOAT_EQ(r[0].y, 645); // the first child is on top
    EXPECT_FLOAT_EQ(r[1].y, 590);
}

TEST_F(LayoutTest, GridFillsRowsByTheColumnCount)
{
    GameObject* panel = Panel({ 400, 400 }); // x 160..560, y 440..840
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({ 100, 50 });
    grid->SetSpacing({ 10, 10 });
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    for (int i = 0; i < 5; ++i)
        Box("C" + std::to_string(i), panel, {}, { 1, 1 });
    Frame();
    const auto r = ChildRects(panel);
    EXPECT_FLOAT_EQ(r[0].x, 160);
    EXPECT_FLOAT_EQ(r[0].y, 790);
    EXPECT_FLOAT_EQ(r[2].x, 380);
    EXPECT_FLOAT_EQ(r[3].x, 160);
    EXPECT_FLOAT_EQ(r[3].y, 730);
    EXPECT_FLOAT_EQ(r[4].width, 100);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListToItsChildren)
{
    GameObject* list = Panel({ 300, 10 });
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(5);
    column->SetChildForceExpand(false, false);
    list->AddComponent<ContentSizeFitter>()->SetFit(ContentSizeFitter::Fit::Unconstrained, ContentSizeFitter::Fit::PreferredSize);
    for (int i = 0; i < 4; ++i)
        Box("C" + std::to_string(i), list, {}, { 300, 60 });
    Frame();
    EXPECT_FLOAT_EQ(RectOf(*list).Size().y, 4 * 60 + 3 * 5);
}

TEST_F(LayoutTest, BestFitChoosesTheLargestSizeThatFitsTheRect)
{
    // The built-in measurer: 0.55 of the size per character, lines 1.2 of the size.
    Text* text = Box("Label", nullptr, { 360, 640 }, { 200, 50 })->AddComponent<Text>();
    text->SetText("Score");
    text->SetWrap(false);
    text->SetBestFit(true);
    text->SetBestFitRange(10, 60);
    // Width: 5 * 0.55 * s <= 200 gives 72; height: 1.2 * s <= 50 gives 41.
    EXPECT_EQ(text->ResolvedFontSize(), 41);
    RectOf(text->Owner()).SetSizeDelta({ 100, 50 }); // now the width decides: 36
    EXPECT_EQ(text->ResolvedFontSize(), 36);
    text->SetText("A much longer line of text that cannot fit at all");
    EXPECT_EQ(text->ResolvedFontSize(), 10); // never below the minimum
    // Wrapped, the "!" stays with the line it closes, so that line's width decides too: 4 * 0.55 * s <= 100.
    RectOf(text->Owner()).SetSizeDelta({ 100, 200 });
    text->SetWrap(true);
    text->SetText("aaa!");
    EXPECT_EQ(text->ResolvedFontSize(), 45);
}

TEST_F(LayoutTest, WrappingBreaksAtSpacesAndAlignsLines)
{
    Text* text = Box("Label", nullptr, { 360, 640 }, { 120, 200 })->AddComponent<Text>();
    text->SetFontSize(20); // 11 units a character: 10 characters a line
    text->SetText("one two three four");
    text->SetAlignment(TextAnchor::UpperRight);
    const auto& lines = text->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "one two");
    EXPECT_EQ(lines[1].text, "three four");
    EXPECT_FLOAT_EQ(lines[0].box.x + lines[0].box.width, 60); // flush with the right edge
    EXPECT_FLOAT_EQ(lines[0].box.y + lines[0].box.height, 100);
}

TEST_F(LayoutTest, WrappingKeepsMarksAndClosingPunctuationOffTheLineStart)
{
    // 11 units a narrow character, 20 a wide one, lines of 60 units.
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        { "\u0e01\u0e02\u0e04\u200b\u0e07\u0e08\u0e09", { "\u0e01\u0e02\u0e04\u200b", "\u0e07\u0e08\u0e09" } }, // Thai breaks at a zero-width space
        { "\u3042\u3044\u3046\u3002\u3048", { "\u3042\u3044", "\u3046\u3002\u3048" } },                           // the full stop goes along with the character before it
        { "ab cd!", { "ab", "cd!" } },                                                                           // and a word with its mark, rather than stand past the edge
        { "\u0e01\u0e34\u0e01\u0e34\u0e01\u0e34\u0e01\u0e34", { "\u0e01\u0e34\u0e01\u0e34\u0e01\u0e34", "\u0e01\u0e34" } }, // a vowel mark stays on its letter
    };
    Text* text = Box("Label", nullptr, { 360, 640 }, { 60, 200 })->AddComponent<Text>();
    text->SetFontSize(20);
    for (const Case& c : cases) {
        text->SetText(c.text);
        std::vector<std::string> lines;
        for (const auto& line : text->Lines())
            lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

} // namespace
} // namespace tessivo
