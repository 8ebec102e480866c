#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

namespace tessivo {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Per-child overrides for layout groups: sizes (negative: unset) and leaving the layout.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    Component* CloneTo(GameObject& target) const override;
};

// Sizes a layout works with for one child or group along one axis.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Base of the layout groups: places the active children of its object. The
// canvas runs the layout pass when something in the UI changed.
class LayoutGroup : public Component {
public:
    Padding GetPadding() const { return m_padding; }
    void SetPadding(Padding p) { m_padding = p; MarkDirty(); }
    TextAnchor ChildAlignment() const { return m_alignment; }
    void SetChildAlignment(TextAnchor a) { m_alignment = a; MarkDirty(); }

    // The group's own sizes from its children, for a parent layout or a fitter.
    virtual LayoutSizes Sizes(Axis axis) const = 0;
    // Places the children along one axis (the horizontal pass runs first).
    virtual void SetLayout(Axis axis) = 0;

    // The children the group lays out: active, with a rect, not ignoring layout.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    static void MarkDirty();
    // Where a block of the given size starts inside the available space, by alignment.
    float AlignmentOffset(Axis axis, float required, float available) const;
    void CopyLayoutTo(LayoutGroup& to) const;

    Padding m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
};

// A child's own sizes: its LayoutElement, else its layout group, else its graphic's
// preferred size, else (when the group does not control it) its current size.
LayoutSizes ChildSizes(const RectTransform& child, Axis axis, bool controlled);

// One row or column of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = s; MarkDirty(); }
    bool ChildControlWidth() const { return m_controlWidth; }
    bool ChildControlHeight() const { return m_controlHeight; }
    void SetChildControlSize(bool width, bool height) { m_controlWidth = width; m_controlHeight = height; MarkDirty(); }
    bool ChildForceExpandWidth() const { return m_expandWidth; }
    bool ChildForceExpandHeight() const { return m_expandHeight; }
    void SetChildForceExpand(bool width, bool height) { m_expandWidth = width; m_expandHeight = height; MarkDirty(); }

    LayoutSizes Sizes(Axis axis) const override;
    void SetLayout(Axis axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
    void CopyRowTo(HorizontalOrVerticalLayoutGroup& to) const;

private:
    bool m_vertical;
    float m_spacing = 0;
    bool m_controlWidth = false, m_controlHeight = false;
    bool m_expandWidth = true, m_expandHeight = true;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    Component* CloneTo(GameObject& target) const override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    Component* CloneTo(GameObject& target) const override;
};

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
    void SetConstraint(Constraint c, int count) { m_constraint = c; m_constraintCount = count < 1 ? 1 : count; MarkDirty(); }

    LayoutSizes Sizes(Axis axis) const override;
    void SetLayout(Axis axis) override;

    Component* CloneTo(GameObject& target) const override;

private:
    void Grid(int count, int& columns, int& rows) const;

    Vec2 m_cellSize { 100, 100 };
    Vec2 m_spacing {};
    Corner m_corner = Corner::UpperLeft;
    StartAxis m_startAxis = StartAxis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

// Sizes its own rect from its layout group or graphic.
class ContentSizeFitter final : public Component {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit HorizontalFit() const { return m_horizontal; }
    Fit VerticalFit() const { return m_vertical; }
    void SetFit(Fit horizontal, Fit vertical) { m_horizontal = horizontal; m_vertical = vertical; UiChanges::Mark(); }

    void SetLayout(Axis axis);

    Component* CloneTo(GameObject& target) const override;

private:
    Fit m_horizontal = Fit::Unconstrained;
    Fit m_vertical = Fit::Unconstrained;
};

// Runs the layout pass over a subtree: sizes bottom-up and placement top-down,
// the horizontal axis first so text heights can follow widths.
namespace Layout {
void Rebuild(GameObject& root);
}

} // namespace tessivo
