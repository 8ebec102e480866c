/*
 * Works out rects and transforms from anchors, pivot, size delta and anchored position. Resolved
 * rects are not cached: RectIn and LocalToParentIn resolve one node against a given parent rect,
 * and ParentRect and LocalToWorld run them down the ancestor chain from the top on each call.
 * Setters that take a world position, an edge or a size convert it back to the stored values, and
 * the basic setters mark the UI changed only when a value differs.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/UiChanges.h"

namespace tessivo {

namespace {
Vec2 Get(Vec2 v, Axis axis, float value)
{
    (axis == Axis::Horizontal ? v.x : v.y) = value;
    return v;
}
float Of(Vec2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
} // namespace

void RectTransform::SetAnchorMin(Vec2 v) { if (!(v == m_anchorMin)) { m_anchorMin = v; UiChanges::Mark(); } }
void RectTransform::SetAnchorMax(Vec2 v) { if (!(v == m_anchorMax)) { m_anchorMax = v; UiChanges::Mark(); } }
void RectTransform::SetPivot(Vec2 v) { if (!(v == m_pivot)) { m_pivot = v; UiChanges::Mark(); } }
void RectTransform::SetAnchoredPosition(Vec2 v) { if (!(v == m_anchoredPosition)) { m_anchoredPosition = v; UiChanges::Mark(); } }
void RectTransform::SetSizeDelta(Vec2 v) { if (!(v == m_sizeDelta)) { m_sizeDelta = v; UiChanges::Mark(); } }
void RectTransform::SetLocalScale(Vec3 v) { if (!(v == m_localScale)) { m_localScale = v; UiChanges::Mark(); } }
void RectTransform::SetRotation(float degrees) { if (degrees != m_rotation) { m_rotation = degrees; UiChanges::Mark(); } }

void RectTransform::SetOffsetMin(Vec2 v)
{
    // Moves the low edges and keeps the high ones. With pivot 0.5, size 100 and position 0, a
    // change of 10 gives size 90 and position 5, so the edges go from -50 and 50 to -40 and 50.
    const Vec2 change = v - OffsetMin();
    SetSizeDelta(m_sizeDelta - change);
    SetAnchoredPosition(m_anchoredPosition + change.Scale(Vec2 { 1, 1 } - m_pivot));
}

void RectTransform::SetOffsetMax(Vec2 v)
{
    // Here the low edges stay: the same start gives size 110 and position 5, so edges at -50 and
    // 60.
    const Vec2 change = v - OffsetMax();
    SetSizeDelta(m_sizeDelta + change);
    SetAnchoredPosition(m_anchoredPosition + change.Scale(m_pivot));
}

RectTransform* RectTransform::ParentTransform() const
{
    for (GameObject* o = Owner().Parent(); o; o = o->Parent())
        if (auto* rt = o->GetComponent<RectTransform>())
            return rt;
    return nullptr;
}

Rect RectTransform::ParentRect() const
{
    const RectTransform* chain[64];
    int n = 0;
    for (const RectTransform* t = ParentTransform(); t && n < 64; t = t->ParentTransform())
        chain[n++] = t;
    // The topmost rect resolves against an empty parent, so its size is just its size delta.
    Rect parent {};
    for (int i = n - 1; i >= 0; --i)
        parent = chain[i]->RectIn(parent);
    return parent;
}

Rect RectTransform::RectIn(Rect parent) const
{
    // The rect is relative to the pivot: in a parent 800 wide, anchors 0 to 1 and a size delta of
    // -20 give width 780, and pivot 0.5 puts x at -390.
    const Vec2 size = parent.Size().Scale(m_anchorMax - m_anchorMin) + m_sizeDelta;
    return { -m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y };
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect()); }

Affine2D RectTransform::LocalToParentIn(Rect parent) const
{
    const Vec2 anchorLow = parent.Min() + parent.Size().Scale(m_anchorMin);
    const Vec2 anchorSpan = parent.Size().Scale(m_anchorMax - m_anchorMin);
    // The anchored position counts from the point at the pivot's fraction of the anchor span: for
    // a parent from -400 to 400, anchors 0.25 and 0.75 and pivot 0.5, that point is 0.
    const Vec2 position = anchorLow + anchorSpan.Scale(m_pivot) + m_anchoredPosition;
    return Affine2D::Trs(position, m_rotation, { m_localScale.x, m_localScale.y });
}

Affine2D RectTransform::LocalToParent() const { return LocalToParentIn(ParentRect()); }

Vec2 RectTransform::LocalPosition() const
{
    const Affine2D m = LocalToParent();
    return { m.tx, m.ty };
}

// The anchored position adds straight into the local one, so the same difference moves both.
void RectTransform::SetLocalPosition(Vec2 p) { SetAnchoredPosition(m_anchoredPosition + (p - LocalPosition())); }

Affine2D RectTransform::LocalToWorld() const
{
    // Walk the chain once from the top, so each rect is worked out once.
    const RectTransform* chain[64];
    int n = 0;
    for (const RectTransform* t = this; t && n < 64; t = t->ParentTransform())
        chain[n++] = t;
    Affine2D m;
    Rect parent {};
    for (int i = n - 1; i >= 0; --i) {
        // This step needs the rect of the node above, so parent is replaced only afterwards.
        m = m * chain[i]->LocalToParentIn(parent);
        parent = chain[i]->RectIn(parent);
    }
    return m;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const
{
    const Rect r = GetRect();
    // (two walks up the chain; callers in hot loops use the draw walk instead)
    const Affine2D m = LocalToWorld();
    return { m.Apply(r.Min()), m.Apply({ r.x, r.y + r.height }), m.Apply(r.Max()), m.Apply({ r.x + r.width, r.y }) };
}

Rect RectTransform::WorldRect() const
{
    const auto c = WorldCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = { std::min(lo.x, p.x), std::min(lo.y, p.y) };
        hi = { std::max(hi.x, p.x), std::max(hi.y, p.y) };
    }
    return { lo.x, lo.y, hi.x - lo.x, hi.y - lo.y };
}

void RectTransform::SetWorldPosition(Vec2 world)
{
    RectTransform* parent = ParentTransform();
    Vec2 local = world;
    if (parent)
        local = parent->WorldToLocal().Apply(world);
    SetLocalPosition(local);
}

Vec2 RectTransform::LossyScale() const
{
    const Affine2D m = LocalToWorld();
    // Lengths have no sign, so a mirrored axis also comes out positive.
    return { Vec2 { m.a, m.b }.Length(), Vec2 { m.c, m.d }.Length() };
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const float parentSize = Of(ParentRect().Size(), axis);
    const float span = Of(m_anchorMax - m_anchorMin, axis);
    // Undoes RectIn: for size 300 in a parent of 800 with anchors 0.25 and 0.75, 300 - 400 stores
    // -100.
    SetSizeDelta(Get(m_sizeDelta, axis, size - parentSize * span));
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    const Axis axis = (edge == RectEdge::Left || edge == RectEdge::Right) ? Axis::Horizontal : Axis::Vertical;
    const bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
    const float anchor = fromEnd ? 1.f : 0.f;
    // With both anchors on one edge the span is 0, so the size delta is the size itself.
    SetAnchorMin(Get(m_anchorMin, axis, anchor));
    SetAnchorMax(Get(m_anchorMax, axis, anchor));
    SetSizeDelta(Get(m_sizeDelta, axis, size));
    const float pivot = Of(m_pivot, axis);
    // For the right edge with inset 10, size 100 and pivot 0.5 this is -10 - 50 = -60, so the rect
    // spans -110 to -10 from that edge.
    const float position = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    SetAnchoredPosition(Get(m_anchoredPosition, axis, position));
}

// Adds the component if it's missing, so the call can change the object.
RectTransform& RectOf(GameObject& object)
{
    if (auto* rt = object.GetComponent<RectTransform>())
        return *rt;
    return *object.AddComponent<RectTransform>();
}

const PropertyTable& RectTransform::Properties()
{
    using P = PropertyOf<RectTransform>;
    using R = RectTransform;
    static const PropertyTable table {
        P::Value("anchorMin", &R::AnchorMin, &R::SetAnchorMin),
        P::Value("anchorMax", &R::AnchorMax, &R::SetAnchorMax),
        P::Value("pivot", &R::Pivot, &R::SetPivot),
        P::Value("sizeDelta", &R::SizeDelta, &R::SetSizeDelta),
        P::Value("anchoredPosition", &R::AnchoredPosition, &R::SetAnchoredPosition),
        // The edges follow from the anchors, position and size, so they come after them.
        P::Derived(P::Value("offsetMin", &R::OffsetMin, &R::SetOffsetMin)),
        P::Derived(P::Value("offsetMax", &R::OffsetMax, &R::SetOffsetMax)),
        P::Value("scale", &R::LocalScale, &R::SetLocalScale),
        P::Value("rotation", &R::Rotation, &R::SetRotation),
        P::Value("localZ", &R::LocalZ, &R::SetLocalZ),
    };
    return table;
}

} // namespace tessivo
