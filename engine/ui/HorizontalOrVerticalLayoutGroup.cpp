/*
 * Measures and places children in a single row or column. Both Sizes and SetLayout work on one
 * axis per call and first decide whether it is the axis the children follow one another on, where
 * sizes add up, or the cross axis, where the largest child counts. SetLayout takes the owner's
 * rect as given, so that rect must have its size on the axis before the call. The property table
 * at the end exposes the same settings by name.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessivo {

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(Axis axis) const
{
    // True for the vertical axis of a column and the horizontal axis of a row; both comparisons
    // being false counts as a match.
    const bool along = (axis == Axis::Vertical) == m_vertical;
    const bool controlled = axis == Axis::Horizontal ? m_controlWidth : m_controlHeight;
    const bool expand = axis == Axis::Horizontal ? m_expandWidth : m_expandHeight;
    LayoutSizes total;
    const auto children = LayoutChildren();
    for (RectTransform* c : children) {
        LayoutSizes s = ChildSizes(*c, axis, controlled);
        // Forced expansion raises the flexible share to at least 1, so a child with 0 still takes
        // part and a child with 3 keeps its 3.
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
    // Gaps lie between children, one fewer than there are children. The size check also keeps the
    // unsigned size() - 1 from wrapping round on an empty list.
    if (along && children.size() > 1) {
        total.min += m_spacing * float(children.size() - 1);
        total.preferred += m_spacing * float(children.size() - 1);
    }
    total.min += PaddingAlong(m_padding, axis);
    total.preferred += PaddingAlong(m_padding, axis);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(Axis axis)
{
    const bool along = (axis == Axis::Vertical) == m_vertical;
    const bool controlled = axis == Axis::Horizontal ? m_controlWidth : m_controlHeight;
    const bool expand = axis == Axis::Horizontal ? m_expandWidth : m_expandHeight;
    const RectEdge edge = axis == Axis::Horizontal ? RectEdge::Left : RectEdge::Top;
    const float lead = axis == Axis::Horizontal ? m_padding.left : m_padding.top;
    const float available = AlongAxis(RectOf(Owner()).Size(), axis) - PaddingAlong(m_padding, axis);
    const auto children = LayoutChildren();

    if (!along) {
        for (RectTransform* c : children) {
            const LayoutSizes s = ChildSizes(*c, axis, controlled);
            // An expanded child fills the room but stays at least its minimum; otherwise the
            // preferred size is clamped. With minimum 40 and preferred 200, 120 available gives
            // 120 and 30 gives 40. The inner max keeps the upper bound from falling below the
            // lower, which std::clamp requires.
            const float size = controlled ? (expand ? std::max(available, s.min) : std::clamp(s.preferred, s.min, std::max(s.min, available))) : s.preferred;
            c->SetInsetAndSizeFromParentEdge(edge, lead + AlignmentOffset(axis, size, available), size);
        }
        return;
    }

    // Sizes are gathered first, because each slot depends on the totals of the whole row.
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
    // Flexible children use up the spare room, so they start at 0. Otherwise the block is aligned
    // as a whole, and when it is too long the offset turns negative, so a centred row sticks out
    // equally at both ends.
    float pos = (extra > 0 && flexible > 0) ? 0 : AlignmentOffset(axis, preferred + spacing, available);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& s = sizes[i];
        // Spare room is split by flexible share. With 300 available, spacing 10, preferred sizes
        // 50 and 100 and a share of 1 each, 140 is spare and the slots become 120 and 170.
        const float slot = s.preferred + (extra > 0 && flexible > 0 ? extra * s.flexible / flexible : 0);
        const float size = controlled ? slot : s.preferred;
        // A child that keeps its own size sits in its slot by the alignment.
        const float inSlot = controlled ? 0 : AlignmentOffset(axis, size, slot);
        children[i]->SetInsetAndSizeFromParentEdge(edge, lead + pos + inSlot, size);
        pos += slot + m_spacing;
    }
}

const PropertyTable& HorizontalOrVerticalLayoutGroup::Properties()
{
    using P = PropertyOf<HorizontalOrVerticalLayoutGroup>;
    using G = HorizontalOrVerticalLayoutGroup;
    // SetChildControlSize and SetChildForceExpand take both dimensions at once, so each of these
    // setters passes the other dimension's present value back unchanged.
    static const PropertyTable table = Inherit(LayoutGroup::Properties(), {
        P::Value("spacing", &G::Spacing, &G::SetSpacing),
        P::Value("controlWidth", &G::ChildControlWidth, [](G& g, bool on) { g.SetChildControlSize(on, g.ChildControlHeight()); }),
        P::Value("controlHeight", &G::ChildControlHeight, [](G& g, bool on) { g.SetChildControlSize(g.ChildControlWidth(), on); }),
        P::Value("expandWidth", &G::ChildForceExpandWidth, [](G& g, bool on) { g.SetChildForceExpand(on, g.ChildForceExpandHeight()); }),
        P::Value("expandHeight", &G::ChildForceExpandHeight, [](G& g, bool on) { g.SetChildForceExpand(g.ChildForceExpandWidth(), on); }),
    });
    return table;
}

} // namespace tessivo
