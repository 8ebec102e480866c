/*
 * Pins down the fixed tables of the square and the hexagonal board: how row and column map to an
 * index, an id and a position, which cells count as neighbours, what a bomb covers and which cell
 * edges form the outline. The tests go from coordinates to an index with IndexAt, where a negative
 * result means no such cell, and read the rest through Cell.
 */
#include "gameplay/rules/BoardGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tessivo {
namespace {

TEST(SquareGeometry, IdsPositionsAndSlots)
{
    const BoardGeometry& g = BoardGeometry::Square();
    ASSERT_EQ(g.CellCount(), 64);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Ids run row by row from 1: row 2, column 3 has id 8 * 2 + 3 + 1 = 20.
            const int i = g.IndexAt(r, c);
            ASSERT_GE(i, 0);
            EXPECT_EQ(g.Cell(i).id, 8 * r + c + 1);
        }
    EXPECT_EQ(g.Cell(0).x, -350);
    EXPECT_EQ(g.Cell(0).y, -350);
    EXPECT_EQ(g.Cell(63).x, 350);
    EXPECT_EQ(g.Cell(63).y, 350);
}

TEST(HexGeometry, ColumnsIdsAndPositions)
{
    const BoardGeometry& g = BoardGeometry::Hexa();
    ASSERT_EQ(g.CellCount(), 61);
    const int columnSizes[9] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
    // Running sums of the sizes above: 1 + 5 = 6, 6 + 6 = 12, up to 51 + 6 = 57.
    const int firstIds[9] = {1, 6, 12, 19, 27, 36, 44, 51, 57};
    for (int q = 0; q < 9; ++q) {
        std::vector<int> ids;
        for (int c = 0; c < 9; ++c) {
            const int i = g.IndexAt(q, c);
            // The hexagon is a band of the 9 by 9 square: q = 0 keeps c 0 to 4, q = 4 keeps all
            // nine.
            EXPECT_EQ(i >= 0, std::abs(q - c) <= 4) << q << "," << c;
            if (i >= 0)
                ids.push_back(g.Cell(i).id);
        }
        ASSERT_EQ(static_cast<int>(ids.size()), columnSizes[q]);
        EXPECT_EQ(ids.front(), firstIds[q]); // bottom to top inside a column
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    }
    const CellInfo& centre = g.Cell(g.IndexAt(4, 4));
    EXPECT_EQ(centre.id, 31);
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    EXPECT_FLOAT_EQ(g.Cell(0).x, -283);
    EXPECT_FLOAT_EQ(g.Cell(0).y, -176);
    // Odd columns sit 1.5 below a half step: column 3 runs -309.5 .. 306.5.
    EXPECT_FLOAT_EQ(g.Cell(g.IndexAt(3, 0)).y, -309.5f);
    EXPECT_FLOAT_EQ(g.Cell(g.IndexAt(3, 7)).y, 306.5f);
}

struct NeighbourCase {
    BoardKind kind;
    int row, col;
    std::vector<std::pair<int, int>> expected; // in the board's fixed order
};

TEST(BoardGeometry, NeighboursInFixedOrder)
{
    // Neighbours off the board are left out and the rest keep their order, so the hexa corner 0,0
    // gives just the last three of the six listed for 4,4.
    const std::vector<NeighbourCase> cases = {
        {BoardKind::Hexa, 0, 0, {{1, 0}, {1, 1}, {0, 1}}},
        {BoardKind::Hexa, 4, 4, {{3, 4}, {3, 3}, {4, 3}, {5, 4}, {5, 5}, {4, 5}}},
        {BoardKind::Hexa, 8, 8, {{7, 8}, {7, 7}, {8, 7}}},
        {BoardKind::Square, 0, 0, {{1, 0}, {0, 1}}},
        {BoardKind::Square, 0, 3, {{0, 2}, {1, 3}, {0, 4}}},
        {BoardKind::Square, 4, 4, {{3, 4}, {4, 3}, {5, 4}, {4, 5}}},
        {BoardKind::Square, 7, 7, {{6, 7}, {7, 6}}},
    };
    for (const NeighbourCase& c : cases) {
        const BoardGeometry& g = BoardGeometry::For(c.kind);
        std::vector<std::pair<int, int>> got;
        for (int n : g.Neighbours(g.IndexAt(c.row, c.col)))
            got.emplace_back(g.Cell(n).rowId, g.Cell(n).colId);
        EXPECT_EQ(got, c.expected) << (c.kind == BoardKind::Hexa ? "hexa " : "square ") << c.row << "," << c.col;
    }
}

TEST(BoardGeometry, BombAreas)
{
    struct Case {
        BoardKind kind;
        int row, col, size;
    };
    // A square bomb covers 3 by 3 cells cut off at the border, 9, 6 or 4; a hexa bomb covers the
    // target and its neighbours, so 0,2 has 1 + 4 = 5.
    const Case cases[] = {
        {BoardKind::Square, 0, 0, 4}, {BoardKind::Square, 0, 4, 6}, {BoardKind::Square, 3, 3, 9},
        {BoardKind::Square, 7, 7, 4}, {BoardKind::Hexa, 0, 0, 4},   {BoardKind::Hexa, 4, 4, 7},
        {BoardKind::Hexa, 0, 2, 5},
    };
    for (const Case& c : cases) {
        const BoardGeometry& g = BoardGeometry::For(c.kind);
        const int target = g.IndexAt(c.row, c.col);
        const auto area = g.BombArea(target);
        std::vector<int> sorted(area.begin(), area.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(static_cast<int>(area.size()), c.size) << c.row << "," << c.col;
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a cell twice";
        EXPECT_NE(std::find(area.begin(), area.end(), target), area.end());
    }
    // The square area runs from the upper row down, right to left.
    const BoardGeometry& s = BoardGeometry::Square();
    const auto area = s.BombArea(s.IndexAt(3, 3));
    EXPECT_EQ(s.Cell(area[0]).rowId, 4);
    EXPECT_EQ(s.Cell(area[0]).colId, 4);
    EXPECT_EQ(s.Cell(area[8]).rowId, 2);
    EXPECT_EQ(s.Cell(area[8]).colId, 2);
}

TEST(HexGeometry, OutlineIsExactlyTheOuterEdge)
{
    const BoardGeometry& g = BoardGeometry::Hexa();
    // Each edge faces one neighbour direction.
    const int dq[6] = {0, 0, -1, -1, 1, 1};
    // Bit e of outline belongs to the step dq[e], dc[e]; this order differs from that of
    // Neighbours.
    const int dc[6] = {1, -1, 0, -1, 1, 0};
    int on = 0;
    for (int i = 0; i < g.CellCount(); ++i) {
        const CellInfo& cell = g.Cell(i);
        for (int e = 0; e < 6; ++e) {
            const bool lit = (cell.outline >> e) & 1;
            const bool outside = g.IndexAt(cell.rowId + dq[e], cell.colId + dc[e]) < 0;
            EXPECT_EQ(lit, outside) << "cell " << cell.id << " edge " << e;
            on += lit;
        }
    }
    // Six corner cells show 3 edges each and the 18 others on the rim show 2: 18 + 36 = 54.
    EXPECT_EQ(on, 54);
}

} // namespace
} // namespace tessivo
