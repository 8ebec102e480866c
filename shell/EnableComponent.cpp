/*
 * Enabling either calls SetEnableComponent directly, when delay is exactly zero, or schedules it
 * by name. The animator link is resolved only when that call runs, and an unresolved link leaves
 * nothing to switch on.
 */
#include "shell/EnableComponent.h"

#include "engine/ui/Animator.h"

namespace tessivo {

void EnableComponent::OnEnable()
{
    if (delay != 0)
        Invoke("SetEnableComponent", delay, [this] { SetEnableComponent(); });
    else
        SetEnableComponent();
}

void EnableComponent::SetEnableComponent()
{
    if (Animator* animator = component.Get(Owner()))
        animator->SetEnabled(true);
}

const PropertyTable& EnableComponent::Properties()
{
    using P = PropertyOf<EnableComponent>;
    static const PropertyTable table {
        P::Path("component", &EnableComponent::component),
        P::Field("delay", &EnableComponent::delay),
    };
    return table;
}

} // namespace tessivo
