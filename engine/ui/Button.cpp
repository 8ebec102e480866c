/*
 * Raises OnClick for pointer clicks and for Press under the same condition: the button must be
 * active, enabled and interactable. The declared click settings are only stored and offered as
 * properties.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"

namespace tessivo {

void Button::OnPointerClick(PointerEventData& e)
{
    if (IsActiveAndEnabled() && IsInteractable())
        OnClick.Invoke();
}

void Button::Press()
{
    if (IsActiveAndEnabled() && IsInteractable())
        OnClick.Invoke();
}

const PropertyTable& Button::Properties()
{
    using P = PropertyOf<Button>;
    // Extends the Selectable table, so a button takes the common attributes as well as its own
    // four.
    static const PropertyTable table = Inherit(Selectable::Properties(), {
        P::Value("onClick", [](const Button& b) { return b.m_declared.onClick; }, [](Button& b, std::string v) { b.m_declared.onClick = std::move(v); }),
        P::Value("gate", [](const Button& b) { return b.m_declared.gate; }, [](Button& b, float v) { b.m_declared.gate = v; }),
        P::Value("sound", [](const Button& b) { return b.m_declared.sound; }, [](Button& b, std::string v) { b.m_declared.sound = std::move(v); }),
        P::Value("delay", [](const Button& b) { return b.m_declared.delay; }, [](Button& b, float v) { b.m_declared.delay = v; }),
    });
    return table;
}

} // namespace tessivo
