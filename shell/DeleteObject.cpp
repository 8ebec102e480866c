/*
 * Start launches a coroutine that waits Delay seconds and then destroys the owning object. Delay
 * is read when the wait begins.
 */
#include "shell/DeleteObject.h"

#include "engine/GameObject.h"

namespace tessivo {

void DeleteObject::Start() { StartRoutine("DestroyAfterDelay", DestroyAfterDelay()); }

Routine DeleteObject::DestroyAfterDelay()
{
    co_await Wait::Seconds(Delay);
    Owner().Destroy();
}

const PropertyTable& DeleteObject::Properties()
{
    using P = PropertyOf<DeleteObject>;
    static const PropertyTable table { P::Field("Delay", &DeleteObject::Delay) };
    return table;
}

} // namespace tessivo
