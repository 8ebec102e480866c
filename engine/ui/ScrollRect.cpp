/*
 * Moves a content rectangle behind a viewport by rewriting its anchored position. Drag and wheel
 * handlers place the content directly, and LateUpdate then adds inertia or the spring back to the
 * edge, measures the drag's velocity and reports changes. Limits are worked out in the viewport's
 * own space: ContentBounds and ViewBounds feed CalculateOffset, which tells how far the content
 * must move to cover the view again. The normalized position is derived from the same two bounds,
 * so nothing about it is stored except the last value notified.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace tessivo {

namespace {
// Turns a distance past the edge into a shorter visible stretch that keeps its sign and never
// reaches viewSize. With a view of 500, a pull of 100 shows about 49.5, and further pulling adds
// less and less.
float RubberDelta(float overStretching, float viewSize)
{
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// Critically damped spring step: moves current towards target and updates velocity in place, so
// the caller must hand the same velocity back for a smooth motion.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // True when the step reached or passed the target from either side; it then lands exactly
    // there and stops instead of swinging back.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}
} // namespace

RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* v = m_viewport.Get(Owner()))
        return v;
    return &RectOf(Owner());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const
{
    const Rect r = Viewport()->GetRect();
    return { r.Min(), r.Max() };
}

ScrollRect::Bounds ScrollRect::ContentBounds() const
{
    RectTransform* content = Content();
    if (!content)
        return {};
    // Goes through world space, so the content need not be a direct child of the viewport.
    const Affine2D toView = Viewport()->WorldToLocal() * content->LocalToWorld();
    const Rect r = content->GetRect();
    const Vec2 a = toView.Apply(r.Min()), b = toView.Apply(r.Max());
    Bounds bounds { { std::min(a.x, b.x), std::min(a.y, b.y) }, { std::max(a.x, b.x), std::max(a.y, b.y) } };
    // Content smaller than the view is treated as filling it, anchored by its pivot.
    const Bounds view = ViewBounds();
    const Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis ? bounds.min.y : bounds.min.x;
        float& hi = axis ? bounds.max.y : bounds.max.x;
        const float viewSize = axis ? view.max.y - view.min.y : view.max.x - view.min.x;
        const float excess = viewSize - (hi - lo);
        // Example: a view 300 high and content 100 high leave an excess of 200. With pivot y = 1
        // all of it goes below, so the content rests at the top; with 0.5 each side gets 100.
        if (excess > 0) {
            const float p = axis ? pivot.y : pivot.x;
            lo -= excess * p;
            hi += excess * (1 - p);
        }
    }
    return bounds;
}

// The correction that would bring the content back over the view after moving by delta; zero when
// no gap opens. A view from 0 to 300 with content from 20 to 820 gives -20 on that axis. Axes that
// do not scroll stay at zero, as does everything under Unrestricted.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const
{
    Vec2 offset {};
    if (m_movement == Movement::Unrestricted)
        return offset;
    Bounds c = ContentBounds();
    const Bounds v = ViewBounds();
    c.min += delta;
    c.max += delta;
    if (m_horizontal) {
        if (c.min.x > v.min.x)
            offset.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x)
            offset.x = v.max.x - c.max.x;
    }
    if (m_vertical) {
        if (c.min.y > v.min.y)
            offset.y = v.min.y - c.min.y;
        else if (c.max.y < v.max.y)
            offset.y = v.max.y - c.max.y;
    }
    return offset;
}

// The axis that does not scroll keeps its current position, so callers may pass a full vector
// without masking it.
void ScrollRect::SetContentPosition(Vec2 p)
{
    RectTransform* content = Content();
    if (!content)
        return;
    Vec2 current = content->AnchoredPosition();
    if (m_horizontal)
        current.x = p.x;
    if (m_vertical)
        current.y = p.y;
    content->SetAnchoredPosition(current);
}

// Converts a screen point to viewport space through the nearest Canvas at or above the owner.
// Without a canvas it returns false and leaves out untouched.
bool ScrollRect::LocalPointer(Vec2 screen, Vec2& out) const
{
    Canvas* canvas = nullptr;
    for (GameObject* o = &Owner(); o && !canvas; o = o->Parent())
        canvas = o->GetComponent<Canvas>();
    if (!canvas)
        return false;
    out = Viewport()->InverseTransformPoint(canvas->ScreenToCanvas(screen));
    return true;
}

// Ends a running glide before the drag starts; content outside its limits is still pulled back by
// LateUpdate.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    // From where the finger went down, so the content keeps under it from the
    // first step (the drag threshold is not lost).
    if (!IsActiveAndEnabled() || !Content() || !LocalPointer(e.pressPosition, m_pointerStart))
        return;
    m_contentStart = Content()->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    Vec2 local;
    if (!m_dragging || !IsActiveAndEnabled() || !Content() || !LocalPointer(e.position, local))
        return;
    // Measured from the drag's start rather than the previous event, so edge corrections do not
    // add up and the content meets the pointer again on the way back.
    Vec2 position = m_contentStart + (local - m_pointerStart);
    const Vec2 offset = CalculateOffset(position - Content()->AnchoredPosition());
    // The full offset puts the content exactly on the edge. Elastic then gives back a damped part:
    // 100 past the edge in a view of 500 ends about 49.5 past it.
    position += offset;
    if (m_movement == Movement::Elastic) {
        const Bounds v = ViewBounds();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, v.max.x - v.min.x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, v.max.y - v.min.y);
    }
    SetContentPosition(position);
}

// The velocity is kept, because LateUpdate continues the movement from it.
void ScrollRect::OnEndDrag(PointerEventData& e) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e)
{
    if (!IsActiveAndEnabled() || !Content())
        return;
    Vec2 delta = e.scrollDelta;
    // A view that scrolls on one axis takes the stronger wheel axis, so a sideways wheel also
    // moves a vertical list. This must come before the sign flip below, which then covers the
    // borrowed value too.
    if (m_vertical && !m_horizontal && std::fabs(delta.x) > std::fabs(delta.y))
        delta.y = delta.x;
    if (m_horizontal && !m_vertical && std::fabs(delta.y) > std::fabs(delta.x))
        delta.x = delta.y;
    delta.y = -delta.y; // a wheel turned down moves the content up
    Vec2 position = Content()->AnchoredPosition() + delta * (m_scrollSensitivity * 20);
    // Elastic is not held here: a wheel step may pass the edge, and LateUpdate springs it back.
    if (m_movement == Movement::Clamped)
        position += CalculateOffset(position - Content()->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = Content();
    if (!content)
        return;
    const float dt = float(Time().UnscaledDeltaTime());
    const Vec2 offset = CalculateOffset({});
    // During a drag the pointer alone decides the position; the spring and inertia would fight it.
    if (!m_dragging && dt > 0 && (offset.x != 0 || offset.y != 0 || m_velocity.x != 0 || m_velocity.y != 0)) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis ? position.y : position.x;
            float& v = axis ? m_velocity.y : m_velocity.x;
            const float off = axis ? offset.y : offset.x;
            if (m_movement == Movement::Elastic && off != 0) {
                float& ev = axis ? m_elasticVelocity.y : m_elasticVelocity.x;
                // Starts from the scroll velocity, so a fling that crosses the edge runs on into
                // the spring without a jolt.
                ev = v;
                p = SmoothDamp(p, p + off, ev, m_elasticity, dt);
                v = std::fabs(ev) < 1 ? 0 : ev;
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135.
                v *= std::pow(m_decelerationRate, dt);
                if (std::fabs(v) < 1)
                    v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (m_movement == Movement::Clamped) {
            const Vec2 clamp = CalculateOffset(position - content->AnchoredPosition());
            position += clamp;
        }
        SetContentPosition(position);
    }
    // Blends in the drag's speed by up to dt * 10, about 0.16 for a 16 ms frame, so one uneven
    // frame does not decide the fling.
    if (m_dragging && m_inertia && dt > 0) {
        const Vec2 now = content->AnchoredPosition();
        const Vec2 fresh = (now - m_prevPosition) / dt;
        m_velocity = Vec2::Lerp(m_velocity, fresh, std::min(1.f, dt * 10));
    }
    // Must follow the velocity step above, which needs the position from the previous frame.
    m_prevPosition = content->AnchoredPosition();
    const Vec2 normalized = NormalizedPosition();
    if (!(normalized == m_lastNotified)) {
        m_lastNotified = normalized;
        OnValueChanged.Invoke(normalized);
    }
}

Vec2 ScrollRect::NormalizedPosition() const
{
    const Bounds c = ContentBounds(), v = ViewBounds();
    Vec2 out {};
    for (int axis = 0; axis < 2; ++axis) {
        const float cs = axis ? c.max.y - c.min.y : c.max.x - c.min.x;
        const float vs = axis ? v.max.y - v.min.y : v.max.x - v.min.x;
        const float cmin = axis ? c.min.y : c.min.x, vmin = axis ? v.min.y : v.min.x;
        float n = 0;
        // A view of 300 over content of 800 hides 500; with 200 of that below the lower edge the
        // result is 0.4. Overscrolled content gives values outside 0..1.
        if (cs > vs)
            n = (vmin - cmin) / (cs - vs);
        else
            n = vmin > cmin ? 1.f : 0.f;
        (axis ? out.y : out.x) = n;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p)
{
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) { SetNormalizedPositionOn(&Vec2::x, n); }
void ScrollRect::SetVerticalNormalizedPosition(float n) { SetNormalizedPositionOn(&Vec2::y, n); }

void ScrollRect::SetNormalizedPositionOn(float Vec2::* axis, float n)
{
    RectTransform* content = Content();
    if (!content)
        return;
    const Bounds c = ContentBounds(), v = ViewBounds();
    const float hidden = (c.max.*axis - c.min.*axis) - (v.max.*axis - v.min.*axis);
    // Inverts NormalizedPosition: with 500 hidden, n = 0.4 puts the content's lower edge 200 below
    // the view's. The move is relative to the present edge, so anchors and pivot need no separate
    // handling.
    const float wantedMin = v.min.*axis - n * hidden;
    Vec2 pos = content->AnchoredPosition();
    pos.*axis += wantedMin - c.min.*axis;
    // Bypasses SetContentPosition, so this also works on an axis whose scrolling is switched off.
    content->SetAnchoredPosition(pos);
    m_velocity.*axis = 0;
}

const PropertyTable& ScrollRect::Properties()
{
    using P = PropertyOf<ScrollRect>;
    using S = ScrollRect;
    static const PropertyTable table {
        P::Path("content", &S::m_content),
        P::Path("viewport", &S::m_viewport),
        P::Value("horizontal", &S::Horizontal, &S::SetHorizontal),
        P::Value("vertical", &S::Vertical, &S::SetVertical),
        P::Choice("movement", &S::MovementType, &S::SetMovementType, { "Unrestricted", "Elastic", "Clamped" }),
        P::Value("elasticity", &S::Elasticity, &S::SetElasticity),
        P::Value("inertia", &S::Inertia, &S::SetInertia),
        P::Value("decelerationRate", &S::DecelerationRate, &S::SetDecelerationRate),
        P::Value("scrollSensitivity", &S::ScrollSensitivity, &S::SetScrollSensitivity),
    };
    return table;
}

} // namespace tessivo
