/*
 * Turns interaction state into a tint on a target graphic. Pointer events, setters and disabling
 * change the flags and then call ApplyTint, which picks the colour through CurrentTint. Whether
 * the widget reacts at all depends on its own flag together with the state of the groups above it.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace tessivo {

void Selectable::Awake()
{
    // A target already set, or a path already given, wins over the graphic on the same object.
    if (!m_target.Get(Owner()) && m_target.path.empty())
        m_target.Set(Owner().GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool on)
{
    if (on != m_interactable) {
        m_interactable = on;
        // Drops the press, so switching the widget back on does not show it still held.
        if (!on)
            m_pressed = false;
        ApplyTint();
    }
}

bool Selectable::IsInteractable() const { return m_interactable && GroupStateOf(Owner()).interactable; }

Color Selectable::CurrentTint() const
{
    if (m_transition != Transition::ColorTint)
        return Color::White();
    // The order sets the priority: disabled beats pressed, and pressed beats highlighted.
    if (!IsInteractable())
        return m_colors.disabled;
    if (m_pressed)
        return m_colors.pressed;
    return m_hovered ? m_colors.highlighted : m_colors.normal;
}

void Selectable::ApplyTint()
{
    if (Graphic* g = TargetGraphic())
        g->SetTint(m_transition == Transition::ColorTint ? CurrentTint() : Color::White());
}

void Selectable::OnPointerDown(PointerEventData& e)
{
    if (!IsInteractable())
        return;
    m_pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e)
{
    // Not tied to IsInteractable, so a press is released even if the widget was blocked meanwhile.
    m_pressed = false;
    ApplyTint();
}

const PropertyTable& Selectable::Properties()
{
    using P = PropertyOf<Selectable>;
    // One row per colour of the tint block.
    const auto tint = [](std::string name, Color ColorBlock::* which) {
        // The member pointer is captured by value because these functions live on in the static
        // table.
        return P::Value(std::move(name), [which](const Selectable& s) { return s.Colors().*which; },
            [which](Selectable& s, Color c) {
                // Edits a copy and hands it back through SetColors, so the new colour is applied
                // at once.
                ColorBlock block = s.Colors();
                block.*which = c;
                s.SetColors(block);
            });
    };
    static const PropertyTable table {
        P::Value("interactable", &Selectable::Interactable, &Selectable::SetInteractable),
        P::Path("target", &Selectable::m_target),
        P::Choice("transition", &Selectable::GetTransition, &Selectable::SetTransition, { "None", "ColorTint" }),
        tint("normalColor", &ColorBlock::normal),
        tint("highlightedColor", &ColorBlock::highlighted),
        tint("pressedColor", &ColorBlock::pressed),
        tint("disabledColor", &ColorBlock::disabled),
    };
    return table;
}

} // namespace tessivo
