#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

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
    EXPECT_EQ(text->ResolvedFontSize(), Text::kFloorSize); // never below the floor, though the minimum is lower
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

TEST_F(LayoutTest, LinesBreakWhereTheLanguageAllowsAndNeverInsideAWord)
{
    // 11 units a narrow character, 20 a wide one.
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        { "\u0e01\u0e02\u0e04\u200b\u0e07\u0e08\u0e09", 60, { "\u0e01\u0e02\u0e04\u200b", "\u0e07\u0e08\u0e09" } }, // Thai breaks at a zero-width space
        { "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0e04\u0e23\u0e31\u0e1a", 70, { "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35", "\u0e04\u0e23\u0e31\u0e1a" } }, // and between dictionary words
        { "\u3042\u3044\u3046\u3002\u3048", 60, { "\u3042\u3044", "\u3046\u3002\u3048" } }, // the full stop goes along with the character before it
        { "ab cd!", 60, { "ab", "cd!" } },                                             // and a word with its mark, rather than stand past the edge
        { "\u041f\u0440\u043e\u043f\u0443\u0441\u0442\u0438\u0442\u044c", 60, { "\u041f\u0440\u043e\u043f\u0443\u0441\u0442\u0438\u0442\u044c" } }, // too long: whole, past the edge
        { "one\ntwo three", 200, { "one", "two three" } },
    };
    Text* text = Box("Label", nullptr, { 360, 640 }, { 60, 200 })->AddComponent<Text>();
    text->SetFontSize(20);
    for (const Case& c : cases) {
        RectOf(text->Owner()).SetSizeDelta({ c.width, 200 });
        text->SetText(c.text);
        std::vector<std::string> lines;
        for (const auto& line : text->Lines())
            lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(LayoutTest, BestFitShrinksALabelOnOneLineBeforeItWrapsAndCutsANameLast)
{
    Text* text = Box("Label", nullptr, { 360, 640 }, { 150, 110 })->AddComponent<Text>();
    text->SetBestFit(true);
    text->SetBestFitRange(8, 50); // two lines of 50 would not fit: a label, not a paragraph
    // On one line 14 * 0.55 * s <= 150 gives 19; wrapped, "Delete my" would allow 30, but a label stays whole.
    text->SetText("Delete my data");
    EXPECT_EQ(text->ResolvedFontSize(), 19);
    EXPECT_EQ(text->Lines().size(), 1u);
    // Too long for one line at the floor: it wraps, at the largest size that fits.
    text->SetText("Delete every one of my saved games");
    EXPECT_GT(text->Lines().size(), 1u);
    EXPECT_GE(text->ResolvedFontSize(), Text::kFloorSize);
    EXPECT_TRUE(TextFitFaults(*text).empty());
    // A paragraph box wraps at once.
    RectOf(text->Owner()).SetSizeDelta({ 150, 400 });
    text->SetText("Delete my data");
    EXPECT_GT(text->ResolvedFontSize(), 19);
    EXPECT_GT(text->Lines().size(), 1u);

    // A name that fits nowhere ends in an ellipsis, at the floor, inside the box.
    RectOf(text->Owner()).SetSizeDelta({ 200, 30 });
    text->SetWrap(false);
    text->SetEllipsis(true);
    text->SetBestFitRange(14, 28);
    text->SetText("S\u00f8ren \u00d8deg\u00e5rd-Lindqvist-Haugenstad");
    ASSERT_EQ(text->Lines().size(), 1u);
    const std::string& shown = text->Lines()[0].text;
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
    EXPECT_EQ(shown.rfind("S\u00f8ren \u00d8deg", 0), 0u) << shown;
    EXPECT_LE(text->Lines()[0].box.width, 200);
    EXPECT_EQ(text->ResolvedFontSize(), Text::kFloorSize);
    text->SetText("Ana");
    EXPECT_EQ(text->Lines()[0].text, "Ana");
}

TEST_F(LayoutTest, TheFitCheckSeesSplitWordsOverflowsAndTinyType)
{
    const Rect box { 0, 0, 100, 60 };
    auto line = [](std::string text, float width) { return TextLine { std::move(text), { 0, 0, width, 24 } }; };
    struct Case {
        const char* text;
        std::vector<TextLine> lines;
        int size;
        std::vector<std::string> faults;
    } cases[] = {
        { "one two three", { line("one two", 80), line("three", 60) }, 20, {} },
        { "\u041f\u0440\u043e\u043f\u0443\u0441\u0442\u0438\u0442\u044c", { line("\u041f\u0440\u043e\u043f\u0443\u0441\u0442\u0438", 90), line("\u0442\u044c", 20) }, 20, { "splits a word" } },
        { "\u3042\u3044\u3046", { line("\u3042\u3044", 40), line("\u3046", 20) }, 20, {} }, // ideographs break anywhere
        { "Skip", { line("Skip", 30) }, 9, { "below the floor" } },
        { "Unbreakable", { line("Unbreakable", 130) }, 20, { "too wide" } },
        { "a b c", { line("a", 10), line("b", 10), line("c", 10) }, 20, { "too tall" } },
        { "Long name here", { line("Long na\u2026", 90) }, 20, {} }, // a cut name is not a split word
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFitFaults(c.text, c.lines, box, c.size), c.faults) << c.text;
}

} // namespace
} // namespace tessivo
