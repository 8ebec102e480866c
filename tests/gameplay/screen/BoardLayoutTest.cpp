/*
 * Checks the layout numbers of the board for a given kind, size and screen, with no app or scene
 * behind them. One test runs a table of screens through BoardLayout::For and compares the board
 * area's insets and the drag scale. The other pins the scales of board, frame and effects,
 * including square sizes other than 8 x 8.
 */
#include "gameplay/screen/BoardLayout.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(BoardLayout, AreaPerOrientationAndScreen)
{
    // The max values are negative because they are insets from the right and top edges, while min
    // counts from the left and bottom.
    struct Case {
        const char* what;
        BoardKind kind;
        BoardLayout::Screen screen;
        BoardLayout::Point min, max;
        float dragAtFitOne;
    };
    const Case cases[] = {
        { "portrait phone", BoardKind::Square, { false, 720, 1280, false, false }, { 12, 435 }, { -12, -110 }, 0.665f },
        { "portrait, ads removed", BoardKind::Square, { false, 720, 1280, true, false }, { 12, 400 }, { -12, -110 }, 0.665f },
        { "portrait, extra tall", BoardKind::Square, { false, 720, 1560, false, true }, { 12, 435 }, { -12, -170 }, 0.665f },
        { "portrait hexagonal", BoardKind::Hexa, { false, 720, 1280, false, false }, { 12, 435 }, { -12, -120 }, 0.687f },
        { "hexagonal, extra tall", BoardKind::Hexa, { false, 720, 1560, false, true }, { 12, 435 }, { -12, -120 }, 0.725f },
        // A 4:3 tablet keeps 400 units on the right and enlarges dragged blocks.
        { "landscape 4:3", BoardKind::Square, { true, 1024, 768, false, false }, { 240, 150 }, { -400, -20 }, 0.665f * 1.15f },
        { "landscape 16:9", BoardKind::Square, { true, 1280, 720, true, false }, { 240, 120 }, { -410, -20 }, 0.665f },
    };
    for (const Case& c : cases) {
        const BoardLayout l = BoardLayout::For(c.kind, c.kind == BoardKind::Hexa ? 9 : 8, 8, c.screen);
        EXPECT_FLOAT_EQ(l.offsetMin.x, c.min.x) << c.what;
        EXPECT_FLOAT_EQ(l.offsetMin.y, c.min.y) << c.what;
        EXPECT_FLOAT_EQ(l.offsetMax.x, c.max.x) << c.what;
        EXPECT_FLOAT_EQ(l.offsetMax.y, c.max.y) << c.what;
        // Asking for the scale at a fit of 1 keeps this check apart from how large the board comes
        // out on that screen.
        EXPECT_FLOAT_EQ(l.DragScale(1), c.dragAtFitOne) << c.what;
        EXPECT_EQ(l.isPortraitMode, !c.screen.landscape) << c.what;
    }
}

TEST(BoardLayout, ScalesOfTheBoardItsFrameAndItsEffects)
{
    // A 560 x 700 area fits the board at 1.
    EXPECT_FLOAT_EQ(BoardLayout::FitScale(560, 700), 1);
    // Both results equal the shorter side over 560: 560 / 560 = 1 and 840 / 560 = 1.5.
    EXPECT_FLOAT_EQ(BoardLayout::FitScale(1120, 840), 1.5f);

    const BoardLayout square = BoardLayout::For(BoardKind::Square, 8, 8, {});
    EXPECT_FLOAT_EQ(square.borderScaleX, 1);
    EXPECT_FLOAT_EQ(square.offsetyPos, 0.9f);
    EXPECT_FLOAT_EQ(square.particleScaleFactor, 1);
    EXPECT_FLOAT_EQ(square.slideFrom.x, 1200);

    const BoardLayout hexa = BoardLayout::For(BoardKind::Hexa, 9, 9, { true, 1280, 720 });
    EXPECT_FLOAT_EQ(hexa.borderScaleX, 0) << "no frame on the hexagonal board";
    EXPECT_FLOAT_EQ(hexa.offsetyPos, 0.8f) << "the hexagonal layout keeps the raise";
    EXPECT_FLOAT_EQ(hexa.slideFrom.y, 825);

    // The general rule for other square sizes: the frame follows the shape.
    const BoardLayout wide = BoardLayout::For(BoardKind::Square, 6, 10, {});
    // The longer side sets the scale, 5.4 / 10. The frame then gets 0.1 per cell: 10 columns give
    // 1 and 6 rows give 0.6.
    EXPECT_FLOAT_EQ(wide.currentScale1, 5.4f / 10);
    EXPECT_FLOAT_EQ(wide.borderScaleX, 1);
    EXPECT_FLOAT_EQ(wide.borderScaleY, 0.6f);
    EXPECT_FLOAT_EQ(wide.particleScaleFactor, 0.9f);
    const BoardLayout small = BoardLayout::For(BoardKind::Square, 7, 6, {});
    // Both values come to 0.14 per cell, 6 x 0.14 and 7 x 0.14, so the frame keeps the 6 to 7
    // shape.
    EXPECT_FLOAT_EQ(small.borderScaleX, 0.84f);
    EXPECT_FLOAT_EQ(small.borderScaleY, 0.98f);
}

} // namespace
} // namespace tessivo
