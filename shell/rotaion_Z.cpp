/*
 * Adds a fixed step to the rotation of its own rect on a repeating timer that lives from enable to
 * disable.
 */
#include "shell/rotaion_Z.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

// The name is the key by which OnDisable cancels the timer, so the two strings must stay the same.
void rotaion_Z::OnEnable() { InvokeRepeating("UpdateAnim", speed, speed, [this] { UpdateAnim(); }); }

void rotaion_Z::OnDisable() { CancelInvoke("UpdateAnim"); }

void rotaion_Z::UpdateAnim()
{
    RectTransform& rect = RectOf(Owner());
    rect.SetRotation(rect.Rotation() + inRotate);
}

const PropertyTable& rotaion_Z::Properties()
{
    using P = PropertyOf<rotaion_Z>;
    static const PropertyTable table {
        P::Field("inRotate", &rotaion_Z::inRotate),
        P::Field("speed", &rotaion_Z::speed),
    };
    return table;
}

} // namespace tessivo
