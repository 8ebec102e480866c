#pragma once

#include "engine/Event.h"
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
    void SetNormalizedValue(float t) { SetValue(Lerp(m_min, m_max, t)); }
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction d) { m_direction = d; UpdateVisuals(); }

    RectTransform* FillRect() const { return m_fill.Get(); }
    void SetFillRect(RectTransform* r) { m_fill = r; UpdateVisuals(); }
    RectTransform* HandleRect() const { return m_handle.Get(); }
    void SetHandleRect(RectTransform* r) { m_handle = r; UpdateVisuals(); }

    Event<float> OnValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.used = true; }
    void OnDrag(PointerEventData& e) override;

    Component* CloneTo(GameObject& target) const override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);
    float Clamp(float v) const;

    float m_min = 0, m_max = 1, m_value = 0;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
};

} // namespace tessivo
