#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChanges.h"

#include <algorithm>
#include <cmath>

namespace tessivo {

namespace {
float Of(Vec2 v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }
float PaddingOf(const Padding& p, Axis a) { return a == Axis::Horizontal ? p.left + p.right : p.top + p.bottom; }

template <typename T>
T* EnabledOn(const GameObject& o)
{
    auto* c = o.GetComponent<T>();
    return c && c->Enabled() ? c : nullptr;
}
} // namespace

Component* LayoutElement::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<LayoutElement>();
    c->ignoreLayout = ignoreLayout;
    c->minWidth = minWidth;
    c->minHeight = minHeight;
    c->preferredWidth = preferredWidth;
    c->preferredHeight = preferredHeight;
    c->flexibleWidth = flexibleWidth;
    c->flexibleHeight = flexibleHeight;
    c->SetEnabled(Enabled());
    return c;
}

void LayoutGroup::MarkDirty() { UiChanges::Mark(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> out;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        GameObject* child = Owner().Child(i);
        if (!child->ActiveSelf() || child->IsDestroying())
            continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt)
            continue;
        if (auto* le = EnabledOn<LayoutElement>(*child); le && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOffset(Axis axis, float required, float available) const
{
    const int step = axis == Axis::Horizontal ? int(m_alignment) % 3 : int(m_alignment) / 3;
    return (available - required) * 0.5f * float(step);
}

void LayoutGroup::CopyLayoutTo(LayoutGroup& to) const
{
    to.m_padding = m_padding;
    to.m_alignment = m_alignment;
    to.SetEnabled(Enabled());
}

LayoutSizes ChildSizes(const RectTransform& child, Axis axis, bool controlled)
{
    const GameObject& o = child.Owner();
    if (!controlled) {
        const float s = Of(child.Size(), axis);
        return { s, s, 0 };
    }
    LayoutSizes out;
    if (auto* group = EnabledOn<LayoutGroup>(o)) {
        out = group->Sizes(axis);
    } else {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
            if (auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i)); g && g->Enabled()) {
                out.preferred = std::max(0.f, Of(g->PreferredSize(), axis));
                break;
            }
    }
    if (auto* le = EnabledOn<LayoutElement>(o)) {
        const bool h = axis == Axis::Horizontal;
        if (float v = h ? le->minWidth : le->minHeight; v >= 0)
            out.min = v;
        if (float v = h ? le->preferredWidth : le->preferredHeight; v >= 0)
            out.preferred = v;
        if (float v = h ? le->flexibleWidth : le->flexibleHeight; v >= 0)
            out.flexible = v;
    }
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

// Rows and columns

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(Axis axis) const
{
    const bool along = (axis == Axis::Vertical) == m_vertical;
    const bool controlled = axis == Axis::Horizontal ? m_controlWidth : m_controlHeight;
    const bool expand = axis == Axis::Horizontal ? m_expandWidth : m_expandHeight;
    LayoutSizes total;
    const auto children = LayoutChildren();
    for (RectTransform* c : children) {
        LayoutSizes s = ChildSizes(*c, axis, controlled);
        if (expand)
            s.flexible = std::max(s.flexible, 1.f);
        if (along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    if (along && children.size() > 1) {
        total.min += m_spacing * float(children.size() - 1);
        total.preferred += m_spacing * float(children.size() - 1);
    }
    total.min += PaddingOf(m_padding, axis);
    total.preferred += PaddingOf(m_padding, axis);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(Axis axis)
{
    const bool along = (axis == Axis::Vertical) == m_vertical;
    const bool controlled = axis == Axis::Horizontal ? m_controlWidth : m_controlHeight;
    const bool expand = axis == Axis::Horizontal ? m_expandWidth : m_expandHeight;
    const RectEdge edge = axis == Axis::Horizontal ? RectEdge::Left : RectEdge::Top;
    const float lead = axis == Axis::Horizontal ? m_padding.left : m_padding.top;
    const float available = Of(RectOf(Owner()).Size(), axis) - PaddingOf(m_padding, axis);
    const auto children = LayoutChildren();

    if (!along) {
        for (RectTransform* c : children) {
            const LayoutSizes s = ChildSizes(*c, axis, controlled);
            const float size = controlled ? (expand ? std::max(available, s.min) : std::clamp(s.preferred, s.min, std::max(s.min, available))) : s.preferred;
            c->SetInsetAndSizeFromParentEdge(edge, lead + AlignmentOffset(axis, size, available), size);
        }
        return;
    }

    std::vector<LayoutSizes> sizes;
    float preferred = 0, flexible = 0;
    for (RectTransform* c : children) {
        LayoutSizes s = ChildSizes(*c, axis, controlled);
        if (expand)
            s.flexible = std::max(s.flexible, 1.f);
        preferred += s.preferred;
        flexible += s.flexible;
        sizes.push_back(s);
    }
    const float spacing = children.size() > 1 ? m_spacing * float(children.size() - 1) : 0;
    const float extra = available - preferred - spacing;
    float pos = (extra > 0 && flexible > 0) ? 0 : AlignmentOffset(axis, preferred + spacing, available);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& s = sizes[i];
        const float slot = s.preferred + (extra > 0 && flexible > 0 ? extra * s.flexible / flexible : 0);
        const float size = controlled ? slot : s.preferred;
        // A child that keeps its own size sits in its slot by the alignment.
        const float inSlot = controlled ? 0 : AlignmentOffset(axis, size, slot);
        children[i]->SetInsetAndSizeFromParentEdge(edge, lead + pos + inSlot, size);
        pos += slot + m_spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::CopyRowTo(HorizontalOrVerticalLayoutGroup& to) const
{
    CopyLayoutTo(to);
    to.m_spacing = m_spacing;
    to.m_controlWidth = m_controlWidth;
    to.m_controlHeight = m_controlHeight;
    to.m_expandWidth = m_expandWidth;
    to.m_expandHeight = m_expandHeight;
}

Component* HorizontalLayoutGroup::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<HorizontalLayoutGroup>();
    CopyRowTo(*c);
    return c;
}

Component* VerticalLayoutGroup::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<VerticalLayoutGroup>();
    CopyRowTo(*c);
    return c;
}

// Grid

void GridLayoutGroup::Grid(int count, int& columns, int& rows) const
{
    count = std::max(count, 1);
    if (m_constraint == Constraint::FixedColumnCount) {
        columns = m_constraintCount;
        rows = (count + columns - 1) / columns;
    } else if (m_constraint == Constraint::FixedRowCount) {
        rows = m_constraintCount;
        columns = (count + rows - 1) / rows;
    } else {
        const float width = RectOf(Owner()).Size().x - m_padding.left - m_padding.right;
        columns = std::max(1, int(std::floor((width + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x))));
        columns = std::min(columns, count);
        rows = (count + columns - 1) / columns;
    }
}

LayoutSizes GridLayoutGroup::Sizes(Axis axis) const
{
    const int n = int(LayoutChildren().size());
    int columns = 1, rows = 1;
    if (m_constraint == Constraint::Flexible) {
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

Component* GridLayoutGroup::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<GridLayoutGroup>();
    CopyLayoutTo(*c);
    c->m_cellSize = m_cellSize;
    c->m_spacing = m_spacing;
    c->m_corner = m_corner;
    c->m_startAxis = m_startAxis;
    c->m_constraint = m_constraint;
    c->m_constraintCount = m_constraintCount;
    return c;
}

// Fitter and pass

void ContentSizeFitter::SetLayout(Axis axis)
{
    const Fit fit = axis == Axis::Horizontal ? m_horizontal : m_vertical;
    if (fit == Fit::Unconstrained)
        return;
    const LayoutSizes s = ChildSizes(RectOf(Owner()), axis, true);
    RectOf(Owner()).SetSizeWithCurrentAnchors(axis, fit == Fit::MinSize ? s.min : s.preferred);
}

Component* ContentSizeFitter::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<ContentSizeFitter>();
    c->m_horizontal = m_horizontal;
    c->m_vertical = m_vertical;
    c->SetEnabled(Enabled());
    return c;
}

namespace Layout {

namespace {
void Collect(GameObject& o, std::vector<GameObject*>& out)
{
    if (!o.ActiveInHierarchy() || o.IsDestroying())
        return;
    if (EnabledOn<LayoutGroup>(o) || EnabledOn<ContentSizeFitter>(o))
        out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Collect(*o.Child(i), out);
}
} // namespace

void Rebuild(GameObject& root)
{
    std::vector<GameObject*> nodes;
    Collect(root, nodes);
    for (Axis axis : { Axis::Horizontal, Axis::Vertical })
        for (GameObject* o : nodes) {
            if (auto* fitter = EnabledOn<ContentSizeFitter>(*o))
                fitter->SetLayout(axis);
            if (auto* group = EnabledOn<LayoutGroup>(*o))
                group->SetLayout(axis);
        }
}

} // namespace Layout

} // namespace tessivo
