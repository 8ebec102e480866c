/*
 * Holds the press and hover flags, the colours and the link to the graphic that shows them.
 * Subclasses that override a pointer handler should call the base one, which keeps the flags and
 * tint in step.
 */
#pragma once

#include "core/Handle.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace tessivo {

// Base of the widgets a player presses. Tints its target graphic by state;
// not interactable while a CanvasGroup above says so.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    // Colours by state. The disabled default is the pressed grey at half alpha.
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted { 0.96f, 0.96f, 0.96f, 1 };
        Color pressed { 0.78f, 0.78f, 0.78f, 1 };
        Color disabled { 0.78f, 0.78f, 0.78f, 0.5f };
    };

    // The widget's own flag only; use IsInteractable to decide whether to react.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }

    Graphic* TargetGraphic() const { return m_target.Get(Owner()); }
    // Tints the new target at once, without waiting for the next pointer event.
    void SetTargetGraphic(Graphic* g) { m_target.Set(g); ApplyTint(); }
    void SetTargetGraphicPath(std::string path) { m_target.SetPath(std::move(path)); }
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition t) { m_transition = t; ApplyTint(); }
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& c) { m_colors = c; ApplyTint(); }
    // The tint the target is drawn with now.
    Color CurrentTint() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // Hover is recorded even while not interactable, so the highlight is right as soon as the
    // widget is enabled again.
    void OnPointerEnter(PointerEventData& e) override { m_hovered = true; ApplyTint(); }
    void OnPointerExit(PointerEventData& e) override { m_hovered = false; ApplyTint(); }

    static const PropertyTable& Properties();

protected:
    void Awake() override;
    // Both flags are cleared before tinting, so no stale press or hover colour remains.
    void OnDisable() override { m_pressed = false; m_hovered = false; ApplyTint(); }
    void ApplyTint();

private:
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_hovered = false;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    mutable Link<Graphic> m_target;

};

} // namespace tessivo
