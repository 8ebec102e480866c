/*
 * Builds the fixed cell tables of the square and hexagonal boards and answers lookups from them. A
 * maker function lists the cells, each with its two indices, position and mask bit, and then links
 * them, which derives the reverse lookups, neighbour lists and bomb areas. The two shared boards
 * are built once on first use and stay unchanged. Rules code depends on the order of these lists
 * as well as on their contents.
 */
#include "gameplay/rules/BoardGeometry.h"

#include <cstdlib>

namespace tessivo {

// The row count also serves as the stride of the index table, and bits use a fixed stride of 8. So
// cols must not exceed rows, and neither may exceed 8.
BoardGeometry MakeSquareGeometry(int rows, int cols)
{
    BoardGeometry g;
    g.m_kind = BoardKind::Square;
    g.m_size = rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            CellInfo cell;
            cell.id = static_cast<int>(g.m_cells.size()) + 1;
            cell.rowId = r;
            cell.colId = c;
            // Centred on the container for any size.
            cell.x = 100.0f * c - 50.0f * (cols - 1);
            cell.y = 100.0f * r - 50.0f * (rows - 1);
            cell.bit = r * 8 + c;
            g.m_cells.push_back(cell);
        }
    }
    g.Link();
    return g;
}

// Expects an odd grid, so that there is a middle column. For 9, i runs from -4 to 4 and the
// columns hold 5, 6, 7, 8, 9, 8, 7, 6 and 5 cells.
BoardGeometry MakeHexaGeometry(int grid)
{
    BoardGeometry g;
    g.m_kind = BoardKind::Hexa;
    g.m_size = grid;
    const int r = (grid - 1) / 2;
    const int height = 88;
    const float xOffset = 70.75f;
    const float yOffset = 42.5f;
    for (int i = -r; i <= r; ++i) {
        const int q = i + r;
        const int m = grid - std::abs(i);
        for (int j = 1; j <= m; ++j) {
            // Centres the column on zero: 5 cells give k from -2 to 2. An even column of 8 gives
            // -4 to 3, which the half-cell offset below evens out.
            const int k = j - 1 - m / 2;
            CellInfo cell;
            cell.id = static_cast<int>(g.m_cells.size()) + 1;
            cell.rowId = q;
            // Columns right of the middle start at index i instead of 0, so the last one uses 4 to
            // 8. This skew gives every cell the same six neighbour offsets in both halves of the
            // board.
            cell.colId = i <= 0 ? j - 1 : j - 1 + i;
            cell.x = xOffset * static_cast<float>(i);
            cell.y = static_cast<float>(height * k) + (std::abs(i) % 2 == 1 ? yOffset : 0.0f);
            // colId stays at 8 or below, so the tenth bit of each column remains clear as the
            // guard that shifts may spill into.
            cell.bit = q * 10 + cell.colId;

            auto on = [&cell](HexEdge e) { cell.outline |= std::uint8_t(1u << static_cast<int>(e)); };
            if (i == -r) {
                on(HexEdge::LeftUp);
                on(HexEdge::LeftDown);
            }
            if (i == r) {
                on(HexEdge::RightUp);
                on(HexEdge::RightDown);
            }
            // Away from the middle, the end cell also borders the shorter column on its outer
            // side. The middle column has i == 0, so both tests hold and its end cells get both
            // slanted edges.
            if (j == 1) {
                on(HexEdge::Bottom);
                if (i <= 0)
                    on(HexEdge::LeftDown);
                if (i >= 0)
                    on(HexEdge::RightDown);
            }
            if (j == m) {
                on(HexEdge::Top);
                if (i <= 0)
                    on(HexEdge::LeftUp);
                if (i >= 0)
                    on(HexEdge::RightUp);
            }
            g.m_cells.push_back(cell);
        }
    }
    g.Link();
    return g;
}

// Must run after the last cell is added, since every table here is derived from m_cells.
void BoardGeometry::Link()
{
    // Slots without a cell keep -1; the hexagonal board fills 61 of its 81.
    m_indexAt.assign(m_size * m_size, -1);
    m_indexOfBit.assign(128, -1);
    m_cellMask = 0;
    for (int i = 0; i < CellCount(); ++i) {
        m_indexAt[m_cells[i].rowId * m_size + m_cells[i].colId] = i;
        m_indexOfBit[m_cells[i].bit] = i;
        m_cellMask |= Mask128(1) << m_cells[i].bit;
    }

    m_neighbourStart.clear();
    m_neighbours.clear();
    m_bombStart.clear();
    m_bomb.clear();
    for (int i = 0; i < CellCount(); ++i) {
        const int r = m_cells[i].rowId;
        const int c = m_cells[i].colId;
        // Start offsets are noted before the cell's own entries are added, so one cell's list ends
        // where the next begins.
        m_neighbourStart.push_back(static_cast<int>(m_neighbours.size()));
        m_bombStart.push_back(static_cast<int>(m_bomb.size()));
        auto add = [this](std::vector<int>& list, int rr, int cc) {
            const int n = IndexAt(rr, cc);
            if (n >= 0)
                list.push_back(n);
        };
        if (m_kind == BoardKind::Square) {
            add(m_neighbours, r - 1, c);
            add(m_neighbours, r, c - 1);
            add(m_neighbours, r + 1, c);
            add(m_neighbours, r, c + 1);
            // Upper row first, right to left inside a row.
            for (int rr = r + 1; rr >= r - 1; --rr)
                for (int cc = c + 1; cc >= c - 1; --cc)
                    add(m_bomb, rr, cc);
        } else {
            // These six offsets follow the order of Turn(): (-1,0) becomes (-1,-1), then (0,-1),
            // and so on round the cell.
            add(m_neighbours, r - 1, c);
            add(m_neighbours, r - 1, c - 1);
            add(m_neighbours, r, c - 1);
            add(m_neighbours, r + 1, c);
            add(m_neighbours, r + 1, c + 1);
            add(m_neighbours, r, c + 1);
            m_bomb.push_back(i);
            // The next start offset is not recorded yet, so the current end of m_neighbours is
            // also the end of this cell's list.
            for (int k = m_neighbourStart[i]; k < static_cast<int>(m_neighbours.size()); ++k)
                m_bomb.push_back(m_neighbours[k]);
        }
    }
    // One closing offset per list, so that the last cell's length can be computed like the others.
    m_neighbourStart.push_back(static_cast<int>(m_neighbours.size()));
    m_bombStart.push_back(static_cast<int>(m_bomb.size()));
}

const BoardGeometry& BoardGeometry::Square()
{
    static const BoardGeometry g = MakeSquareGeometry(8, 8);
    return g;
}

const BoardGeometry& BoardGeometry::Hexa()
{
    static const BoardGeometry g = MakeHexaGeometry(9);
    return g;
}

int BoardGeometry::IndexAt(int row, int col) const
{
    // Both indices need their own test: a column of -1 would otherwise land on the last slot of
    // the row before.
    if (row < 0 || col < 0 || row >= m_size || col >= m_size)
        return -1;
    return m_indexAt[row * m_size + col];
}

std::span<const int> BoardGeometry::Neighbours(int index) const
{
    return {m_neighbours.data() + m_neighbourStart[index],
            static_cast<std::size_t>(m_neighbourStart[index + 1] - m_neighbourStart[index])};
}

std::span<const int> BoardGeometry::BombArea(int index) const
{
    return {m_bomb.data() + m_bombStart[index], static_cast<std::size_t>(m_bombStart[index + 1] - m_bombStart[index])};
}

void BoardGeometry::Turn(int& x, int& y) const
{
    // Both old values are needed after x is overwritten. On the square board (1,0) goes to (0,1)
    // and then (-1,0); on the hexagonal one it goes to (1,1) and then (0,1).
    const int ox = x;
    const int oy = y;
    if (m_kind == BoardKind::Square) {
        x = -oy;
        y = ox;
    } else {
        // One sixth of a turn: each neighbour direction moves to the next one.
        x = ox - oy;
        y = ox;
    }
}

} // namespace tessivo
