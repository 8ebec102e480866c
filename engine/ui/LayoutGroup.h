#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

namespace tessivo {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

inline float AlongAxis(Vec2 v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }
inline float PaddingAlong(const Padding& p, Axis a) { return a == Axis::Horizontal ? p.left + p.right : p.top + p.bottom; }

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

    static const PropertyTable& Properties();

protected:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    static void MarkDirty();
    // Where a block of the given size starts inside the available space, by alignment.
    float AlignmentOffset(Axis axis, float required, float available) const;

    Padding m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
};

// A child's own sizes: its LayoutElement, else its layout group, else its graphic's
// preferred size, else (when the group does not control it) its current size.
LayoutSizes ChildSizes(const RectTransform& child, Axis axis, bool controlled);

// Runs the layout pass over a subtree: sizes bottom-up and placement top-down,
// the horizontal axis first so text heights can follow widths.
namespace Layout {
void Rebuild(GameObject& root);
}

} // namespace tessivo
