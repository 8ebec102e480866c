/*
 * Declares a scroll view that stores its settings, links to the content and viewport, and the
 * state of the current drag. Pointer events arrive through the handler interfaces and LateUpdate
 * carries the movement on between them. The plain setters only store values, which are read the
 * next time the content is dragged, scrolled or updated. Positions are in canvas-style units, and
 * the content's anchored position is the real scroll state.
 */
#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

class RectTransform;

// A scrolling view: its content moves inside the viewport under a drag, with
// inertia and an elastic or clamped edge. The drag steps are virtual so a
// subclass can hand drags along its idle axis to the views above it.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return m_content.Get(Owner()); }
    void SetContent(RectTransform* content) { m_content.Set(content); }
    void SetContentPath(std::string path) { m_content.SetPath(std::move(path)); }
    RectTransform* Viewport() const; // its own rect when none is set
    void SetViewport(RectTransform* viewport) { m_viewport.Set(viewport); }
    void SetViewportPath(std::string path) { m_viewport.SetPath(std::move(path)); }

    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    Movement MovementType() const { return m_movement; }
    void SetMovementType(Movement m) { m_movement = m; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float e) { m_elasticity = e; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = r; }
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float s) { m_scrollSensitivity = s; }

    // In units of the content's anchored position per second. A value set from code is carried on
    // by LateUpdate if inertia is on.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    // 0..1 per axis: (0, 0) shows the content's lower-left end, (0, 1) its top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    // Raised from LateUpdate with the normalized position when it differs from the last one sent,
    // so several moves within a frame give one call.
    Event<Vec2> OnValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    static const PropertyTable& Properties();

protected:
    void LateUpdate() override;
    // Clears the drag as well, so a view disabled under the finger does not come back still
    // dragging.
    void OnDisable() override { m_dragging = false; m_velocity = {}; }

private:
    // Lower-left and upper-right corners. Default construction gives zeros, which ContentBounds
    // returns when there is no content.
    struct Bounds {
        Vec2 min, max;
    };
    Bounds ContentBounds() const; // in viewport space
    Bounds ViewBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    // One axis (&Vec2::x or &Vec2::y) of SetNormalizedPosition.
    void SetNormalizedPositionOn(float Vec2::* axis, float n);
    bool LocalPointer(Vec2 screen, Vec2& out) const;

    // Mutable lets the const Content() and Viewport() resolve the links through Get.
    mutable Link<RectTransform> m_content;
    mutable Link<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    Movement m_movement = Movement::Elastic;
    // Smoothing time of the spring, in seconds; smaller values snap back faster.
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    // Multiplied by 20 in OnScroll, so a wheel delta of 1 moves the content 20 units at the
    // default.
    float m_scrollSensitivity = 1;

    bool m_dragging = false;
    Vec2 m_velocity {};
    // Pointer and content positions taken together in OnBeginDrag; OnDrag adds the pointer's
    // travel to the latter.
    Vec2 m_pointerStart {};
    Vec2 m_contentStart {};
    Vec2 m_prevPosition {};
    Vec2 m_elasticVelocity {};
    // Lies outside the resting range of 0..1, so the first LateUpdate with content in place sends
    // a notification.
    Vec2 m_lastNotified { -1, -1 };
};

} // namespace tessivo
