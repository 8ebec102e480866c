/*
 * Restarts a countdown on every enable, then hands the object to the particle pool or destroys it.
 */
#include "shell/DestroyObject.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "shell/ParticleSpawner.h"

namespace tessivo {

const PropertyTable& DestroyObject::Properties()
{
    using P = PropertyOf<DestroyObject>;
    static const PropertyTable table { P::Field("Delay", &DestroyObject::Delay), P::Field("despawn", &DestroyObject::despawn) };
    return table;
}

void DestroyObject::OnEnable()
{
    // Ends a countdown left from an earlier enable, so it cannot cut the new one short.
    StopRoutine("DespawnObject");
    // The object pointer is a parameter, not a capture: the lambda is a temporary, and its
    // captures would be gone when the coroutine resumes.
    StartRoutine("DespawnObject", [](DestroyObject* self) -> Routine {
        co_await Wait::Seconds(self->Delay);
        ParticleSpawner* pool = Locator::Find<ParticleSpawner>();
        if (self->despawn && pool) {
            pool->Despawn(self->Owner(), self->Delay);
            co_return;
        }
        co_await Wait::Seconds(self->Delay);
        self->Owner().Destroy();
    }(this));
}

} // namespace tessivo
