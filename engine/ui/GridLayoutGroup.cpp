/*
 * Arranges children in equal cells. Grid turns the number of children into columns and rows, Sizes
 * reports the room they want, and SetLayout places them, one axis per call. Both count the
 * children afresh, so nothing is kept between calls.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessivo {

void GridLayoutGroup::Grid(int count, int& columns, int& rows) const
{
    count = std::max(count, 1);
    if (m_constraint == Constraint::FixedColumnCount) {
        columns = m_constraintCount;
        // Division rounding up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. The constraint
        // count divides here, so it must not be zero.
        rows = (count + columns - 1) / columns;
    } else if (m_constraint == Constraint::FixedRowCount) {
        rows = m_constraintCount;
        columns = (count + rows - 1) / rows;
    } else {
        const float width = RectOf(Owner()).Size().x - m_padding.left - m_padding.right;
        // The last column has no spacing after it, so one spacing is added to the width: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding
        // from losing a column that just fits.
        columns = std::max(1, int(std::floor((width + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x))));
        // Keeps empty columns out of the used width, which alignment relies on.
        columns = std::min(columns, count);
        rows = (count + columns - 1) / columns;
    }
}

LayoutSizes GridLayoutGroup::Sizes(Axis axis) const
{
    const int n = int(LayoutChildren().size());
    int columns = 1, rows = 1;
    if (m_constraint == Constraint::Flexible) {
        // Asks for a nearly square grid instead of reading the current width, which may itself
        // depend on this answer: 10 children give 4 columns and 3 rows.
        columns = std::max(1, int(std::ceil(std::sqrt(float(std::max(n, 1))))));
        rows = (std::max(n, 1) + columns - 1) / columns;
    } else {
        Grid(n, columns, rows);
    }
    LayoutSizes s;
    if (axis == Axis::Horizontal)
        s.preferred = m_padding.left + m_padding.right + columns * m_cellSize.x + (columns - 1) * m_spacing.x;
    else
        s.preferred = m_padding.top + m_padding.bottom + rows * m_cellSize.y + (rows - 1) * m_spacing.y;
    s.min = s.preferred;
    return s;
}

void GridLayoutGroup::SetLayout(Axis axis)
{
    const auto children = LayoutChildren();
    const int n = int(children.size());
    if (n == 0)
        return;
    int columns = 1, rows = 1;
    Grid(n, columns, rows);
    const Vec2 size = RectOf(Owner()).Size();
    const float usedW = columns * m_cellSize.x + (columns - 1) * m_spacing.x;
    const float usedH = rows * m_cellSize.y + (rows - 1) * m_spacing.y;
    const float offX = AlignmentOffset(Axis::Horizontal, usedW, size.x - m_padding.left - m_padding.right);
    const float offY = AlignmentOffset(Axis::Vertical, usedH, size.y - m_padding.top - m_padding.bottom);
    const bool fromRight = m_corner == Corner::UpperRight || m_corner == Corner::LowerRight;
    const bool fromBottom = m_corner == Corner::LowerLeft || m_corner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (m_startAxis == StartAxis::Horizontal) {
            x = i % columns;
            y = i / columns;
        } else {
            y = i % rows;
            // Fills column by column: with 2 rows, child 4 goes to row 0 of column 2.
            x = i / rows;
        }
        if (fromRight)
            x = columns - 1 - x;
        if (fromBottom)
            y = rows - 1 - y;
        if (axis == Axis::Horizontal)
            children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Left, m_padding.left + offX + x * (m_cellSize.x + m_spacing.x), m_cellSize.x);
        else
            children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Top, m_padding.top + offY + y * (m_cellSize.y + m_spacing.y), m_cellSize.y);
    }
}

const PropertyTable& GridLayoutGroup::Properties()
{
    using P = PropertyOf<GridLayoutGroup>;
    using G = GridLayoutGroup;
    // SetConstraint takes both values, so each of the two properties passes on the other's current
    // one.
    static const PropertyTable table = Inherit(LayoutGroup::Properties(), {
        P::Value("cellSize", &G::CellSize, &G::SetCellSize),
        P::Value("spacing", &G::Spacing, &G::SetSpacing),
        P::Choice("startCorner", &G::StartCorner, &G::SetStartCorner, { "UpperLeft", "UpperRight", "LowerLeft", "LowerRight" }),
        P::Choice("startAxis", &G::GetStartAxis, &G::SetStartAxis, { "Horizontal", "Vertical" }),
        P::Choice("constraint", &G::GetConstraint, [](G& g, Constraint c) { g.SetConstraint(c, g.ConstraintCount()); },
            { "Flexible", "FixedColumnCount", "FixedRowCount" }),
        P::Value("constraintCount", &G::ConstraintCount, [](G& g, int n) { g.SetConstraint(g.GetConstraint(), n); }),
    });
    return table;
}

} // namespace tessivo
