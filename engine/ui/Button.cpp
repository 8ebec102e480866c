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

Component* Button::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<Button>();
    CopySelectableTo(*c);
    return c;
}

} // namespace tessivo
