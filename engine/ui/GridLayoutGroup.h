/*
 * Holds the settings of a grid whose cells share one size: cell size, spacing, start corner, start
 * axis and a constraint on columns or rows. Setters store the value and call MarkDirty, even when
 * it did not change; nothing is laid out at that moment. The layout pass later calls SetLayout
 * once per axis, while Sizes answers an enclosing group that asks how much room the grid needs.
 */
#pragma once

#include "core/Math.h"
#include "engine/Property.h"
#include "engine/ui/LayoutGroup.h"

namespace tessivo {

// Cells of one size in rows and columns.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 s) { m_cellSize = s; MarkDirty(); }
    Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 s) { m_spacing = s; MarkDirty(); }
    Corner StartCorner() const { return m_corner; }
    void SetStartCorner(Corner c) { m_corner = c; MarkDirty(); }
    StartAxis GetStartAxis() const { return m_startAxis; }
    void SetStartAxis(StartAxis a) { m_startAxis = a; MarkDirty(); }
    Constraint GetConstraint() const { return m_constraint; }
    int ConstraintCount() const { return m_constraintCount; }
    // A count below 1 is stored as 1, so 0 and -3 both give 1. The count is stored for Flexible
    // too.
    void SetConstraint(Constraint c, int count) { m_constraint = c; m_constraintCount = count < 1 ? 1 : count; MarkDirty(); }

    LayoutSizes Sizes(Axis axis) const override;
    void SetLayout(Axis axis) override;

    static const PropertyTable& Properties();

private:
    void Grid(int count, int& columns, int& rows) const;

    Vec2 m_cellSize { 100, 100 };
    Vec2 m_spacing {};
    Corner m_corner = Corner::UpperLeft;
    StartAxis m_startAxis = StartAxis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace tessivo
