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

const PropertyTable& Button::Properties() { return Selectable::Properties(); }

} // namespace tessivo
