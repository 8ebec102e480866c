/*
 * Provides what the layout groups share and the pass that runs them. LayoutChildren picks the
 * children that take part, ChildSizes measures one of them, and AlignmentOffset places a block in
 * its room. Layout::Rebuild collects the objects with an enabled group or fitter, parents before
 * children, and then runs SetLayout on them for one axis after the other.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChanges.h"

#include <algorithm>
#include <cmath>

namespace tessivo {

namespace {
template <typename T>
T* EnabledOn(const GameObject& o)
{
    auto* c = o.GetComponent<T>();
    // When the component GetComponent finds is disabled the answer is null; no second one of the
    // type is tried.
    return c && c->Enabled() ? c : nullptr;
}
} // namespace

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
    // The alignment values are read as a 3 by 3 grid, row by row. Value 5 is column 2, row 1: a
    // block of 40 in 100 gets 60 horizontally and 30 vertically.
    const int step = axis == Axis::Horizontal ? int(m_alignment) % 3 : int(m_alignment) / 3;
    return (available - required) * 0.5f * float(step);
}

LayoutSizes ChildSizes(const RectTransform& child, Axis axis, bool controlled)
{
    const GameObject& o = child.Owner();
    // An uncontrolled child reports its current size as both minimum and preferred, with no
    // flexible share.
    if (!controlled) {
        const float s = AlongAxis(child.Size(), axis);
        return { s, s, 0 };
    }
    LayoutSizes out;
    // A nested group is asked for its own Sizes, which measures its children in turn; it takes
    // precedence over a graphic on the same object.
    if (auto* group = EnabledOn<LayoutGroup>(o)) {
        out = group->Sizes(axis);
    } else {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
            if (auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i)); g && g->Enabled()) {
                out.preferred = std::max(0.f, AlongAxis(g->PreferredSize(), axis));
                // The first enabled graphic decides; later ones on the object are not asked.
                break;
            }
    }
    if (auto* le = EnabledOn<LayoutElement>(o)) {
        const bool h = axis == Axis::Horizontal;
        // Zero is a real override, while a negative value leaves the measured size in place.
        if (float v = h ? le->minWidth : le->minHeight; v >= 0)
            out.min = v;
        if (float v = h ? le->preferredWidth : le->preferredHeight; v >= 0)
            out.preferred = v;
        if (float v = h ? le->flexibleWidth : le->flexibleHeight; v >= 0)
            out.flexible = v;
    }
    // With minimum 80 and preferred 50, preferred becomes 80, so callers can count on preferred
    // being no smaller than the minimum.
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

// The pass

namespace Layout {

namespace {
enum LayoutPart : unsigned char { kGroup = 1, kFitter = 2 };
unsigned char PartsOf(Component* c)
{
    return (dynamic_cast<LayoutGroup*>(c) ? kGroup : 0) | (dynamic_cast<ContentSizeFitter*>(c) ? kFitter : 0);
}

// Whether the object's first layout group or first fitter is on, as EnabledOn would find them: the pass looks
// at every component of the UI each frame something moved, and asks its two questions of each class once.
bool Lays(const GameObject& o)
{
    unsigned char seen = 0;
    for (std::size_t i = 0; i < o.ComponentCount() && seen != (kGroup | kFitter); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c || c->IsDestroying())
            continue;
        // Masking out the kinds already seen means that an enabled second group behind a disabled
        // first one does not count, which matches EnabledOn.
        const unsigned char parts = PerClass<&PartsOf>(c) & ~seen;
        if (parts && c->Enabled())
            return true;
        seen |= parts;
    }
    return false;
}

void Collect(GameObject& o, std::vector<GameObject*>& out)
{
    // An inactive or dying object ends the walk here, and its whole subtree is left out.
    if (!o.ActiveInHierarchy() || o.IsDestroying())
        return;
    // Added before its children, so a parent has sized a nested group by the time that group lays
    // out its own children.
    if (Lays(o))
        out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Collect(*o.Child(i), out);
}
} // namespace

void Rebuild(GameObject& root)
{
    std::vector<GameObject*> nodes;
    Collect(root, nodes);
    // The horizontal axis is finished for the whole tree before the vertical one starts, so a
    // height that depends on a width reads the final width.
    for (Axis axis : { Axis::Horizontal, Axis::Vertical })
        for (GameObject* o : nodes) {
            // The fitter runs before the group on the same object, because the group divides up
            // the owner's rect and needs its new size.
            if (auto* fitter = EnabledOn<ContentSizeFitter>(*o))
                fitter->SetLayout(axis);
            if (auto* group = EnabledOn<LayoutGroup>(*o))
                group->SetLayout(axis);
        }
}

} // namespace Layout

const PropertyTable& LayoutGroup::Properties()
{
    using P = PropertyOf<LayoutGroup>;
    // Padding travels as four numbers in the order left, right, top, bottom; the getter and setter
    // must agree on that order.
    static const PropertyTable table {
        P::Value("padding", [](const LayoutGroup& g) { const Padding p = g.GetPadding(); return Quad { p.left, p.right, p.top, p.bottom }; },
            [](LayoutGroup& g, Quad q) { g.SetPadding({ q[0], q[1], q[2], q[3] }); }),
        P::Choice("childAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment, TextAnchorNames()),
    };
    return table;
}

} // namespace tessivo
