/*
 * Declares a slider whose value lies between m_min and m_max and is shown by a fill rect and a
 * handle. SetValue, SetValueWithoutNotify and SetNormalizedValue all end in Set, which is told
 * whether to notify. A change of direction or of either rect goes to UpdateVisuals instead and
 * leaves the value alone. The two rects are links looked up from Owner(), given as a pointer or as
 * a path.
 */
#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace tessivo {

class RectTransform;

// A value between min and max set by dragging along the rect. The fill rect's
// anchors and the handle's position follow the value.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);
    float Value() const { return m_value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    // Goes through SetValue, so it notifies as that does. With a range of 10 to 20, t = 0.25 asks
    // for 12.5.
    void SetNormalizedValue(float t) { SetValue(Lerp(m_min, m_max, t)); }
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction d) { m_direction = d; UpdateVisuals(); }

    RectTransform* FillRect() const { return m_fill.Get(Owner()); }
    void SetFillRect(RectTransform* r) { m_fill.Set(r); UpdateVisuals(); }
    // Makes no UpdateVisuals call, unlike SetFillRect.
    void SetFillRectPath(std::string path) { m_fill.SetPath(std::move(path)); }
    RectTransform* HandleRect() const { return m_handle.Get(Owner()); }
    void SetHandleRect(RectTransform* r) { m_handle.Set(r); UpdateVisuals(); }
    void SetHandleRectPath(std::string path) { m_handle.SetPath(std::move(path)); }

    Event<float> OnValueChanged;
    // The pointer that pressed the slider was lifted, wherever it is now.
    Event<> OnReleased;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // Only marks the event as used; the value is left to the other pointer handlers.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.used = true; }
    void OnDrag(PointerEventData& e) override;

    static const PropertyTable& Properties();

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);
    float Clamp(float v) const;

    float m_min = 0, m_max = 1, m_value = 0;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    // Mutable so that the const getters can call Get.
    mutable Link<RectTransform> m_fill;
    mutable Link<RectTransform> m_handle;
};

} // namespace tessivo
