/*
 * Maps a value in a range to anchors of a fill and a handle, and maps pointer positions back to a
 * value. Presses and drags go through UpdateFromPointer, which finds a 0..1 position along the
 * slide area and sets the normalized value. Set is where values are clamped, compared, drawn and
 * announced, in that order. Both mappings use the same direction rules and must change together.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace tessivo {

void Slider::SetRange(float min, float max)
{
    m_min = min;
    m_max = max;
    Set(m_value, true);
    // Set returns early when the value still fits, yet its place has moved: 0.5 in 0..1 sits
    // halfway, but in 0..10 at 0.05.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on)
{
    m_wholeNumbers = on;
    // Switching this on snaps the value and notifies, for example from 2.4 to 2.
    Set(m_value, true);
}

float Slider::Clamp(float v) const
{
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    v = std::clamp(v, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero.
    if (m_max == m_min)
        return 0;
    // Works for a reversed range too: min 10, max 0 and value 2.5 give 0.75.
    return Clamp01((m_value - m_min) / (m_max - m_min));
}

void Slider::Set(float v, bool notify)
{
    v = Clamp(v);
    // Compared after clamping, so dragging on past the end raises no further events.
    if (v == m_value)
        return;
    m_value = v;
    UpdateVisuals();
    if (notify)
        OnValueChanged.Invoke(m_value);
}

// Changes only the anchors along the slide axis and keeps the others. At t = 0.3, LeftToRight
// fills 0 to 0.3, while RightToLeft fills 0.7 to 1 with the handle at 0.7.
void Slider::UpdateVisuals()
{
    const bool vertical = m_direction == Direction::BottomToTop || m_direction == Direction::TopToBottom;
    const bool reversed = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    const float t = NormalizedValue();
    if (RectTransform* fill = FillRect()) {
        Vec2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        float& a = vertical ? lo.y : lo.x;
        float& b = vertical ? hi.y : hi.x;
        if (reversed) {
            a = 1 - t;
            b = 1;
        } else {
            a = 0;
            b = t;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = HandleRect()) {
        Vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        const float at = reversed ? 1 - t : t;
        (vertical ? lo.y : lo.x) = at;
        (vertical ? hi.y : hi.x) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e)
{
    Canvas* canvas = nullptr;
    for (GameObject* o = &Owner(); o && !canvas; o = o->Parent())
        canvas = o->GetComponent<Canvas>();
    if (!canvas)
        return;
    // The handle's parent is the area it slides in; without a handle, the slider's own rect.
    RectTransform* area = HandleRect() ? HandleRect()->ParentTransform() : nullptr;
    if (!area)
        area = &RectOf(Owner());
    const Vec2 local = area->InverseTransformPoint(canvas->ScreenToCanvas(e.position));
    const Rect r = area->GetRect();
    const bool vertical = m_direction == Direction::BottomToTop || m_direction == Direction::TopToBottom;
    const bool reversed = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    const float span = vertical ? r.height : r.width;
    // An area with no length gives no position to divide by, so the value stays.
    if (span <= 0)
        return;
    // r.x and r.y are the area's lower-left corner relative to its pivot. With a width of 200 and
    // a centred pivot r.x is -100, so a local x of 50 gives 0.75.
    float t = Clamp01(vertical ? (local.y - r.y) / span : (local.x - r.x) / span);
    if (reversed)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    // The base runs first, so the pressed state is set before a value change notifies listeners.
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        UpdateFromPointer(e);
}

void Slider::OnPointerUp(PointerEventData& e)
{
    Selectable::OnPointerUp(e);
    OnReleased.Invoke();
}

void Slider::OnDrag(PointerEventData& e)
{
    if (IsInteractable())
        UpdateFromPointer(e);
}

const PropertyTable& Slider::Properties()
{
    using P = PropertyOf<Slider>;
    static const PropertyTable table = Inherit(Selectable::Properties(), {
        P::Path("fill", &Slider::m_fill),
        P::Path("handle", &Slider::m_handle),
        P::Choice("direction", &Slider::GetDirection, &Slider::SetDirection, { "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom" }),
        P::Value("min", &Slider::MinValue, [](Slider& s, float v) { s.SetRange(v, s.MaxValue()); }),
        P::Value("max", &Slider::MaxValue, [](Slider& s, float v) { s.SetRange(s.MinValue(), v); }),
        P::Value("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers),
        P::Value("value", &Slider::Value, &Slider::SetValueWithoutNotify), // inside the range above
    });
    return table;
}

} // namespace tessivo
