/*
 * Each enable starts a coroutine that waits delayForDisable seconds and then deactivates the
 * owning object, so enabling the object again begins a new wait.
 */
#include "shell/DisableObject.h"

#include "engine/GameObject.h"

namespace tessivo {

void DisableObject::OnEnable() { StartRoutine("DisableAfterDelay", DisableAfterDelay()); }

Routine DisableObject::DisableAfterDelay()
{
    co_await Wait::Seconds(delayForDisable);
    Owner().SetActive(false);
}

const PropertyTable& DisableObject::Properties()
{
    using P = PropertyOf<DisableObject>;
    static const PropertyTable table { P::Field("delayForDisable", &DisableObject::delayForDisable) };
    return table;
}

} // namespace tessivo
