/*
 * Starts one delayed call at each enable, which destroys or deactivates the owner, and drops it on
 * disable. The flag is read at enable, so changing it later does not alter a call already waiting.
 */
#include "shell/AutoDestroy.h"

#include "engine/GameObject.h"

namespace tessivo {

void AutoDestroy::OnEnable()
{
    if (doDestroyObject)
        Invoke("DestoryThis", delayToDestory, [this] { Owner().Destroy(); });
    else
        Invoke("DeactivateThis", delayToDestory, [this] { Owner().SetActive(false); });
}

void AutoDestroy::OnDisable() { CancelInvoke(); }

const PropertyTable& AutoDestroy::Properties()
{
    using P = PropertyOf<AutoDestroy>;
    static const PropertyTable table {
        P::Field("doDestroyObject", &AutoDestroy::doDestroyObject),
        P::Field("delayToDestory", &AutoDestroy::delayToDestory),
    };
    return table;
}

} // namespace tessivo
