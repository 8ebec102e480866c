/*
 * Adds inRotate to its rect's rotation on each update without using the frame time, so the turning
 * rate follows the frame rate; disabling sets the angle to 0, whatever it was at first.
 */
#include "shell/rotaion_Z_axis.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

void rotaion_Z_axis::Update()
{
    RectTransform& rect = RectOf(Owner());
    rect.SetRotation(rect.Rotation() + inRotate);
}

void rotaion_Z_axis::OnDisable() { RectOf(Owner()).SetRotation(0); }

const PropertyTable& rotaion_Z_axis::Properties()
{
    using P = PropertyOf<rotaion_Z_axis>;
    static const PropertyTable table { P::Field("inRotate", &rotaion_Z_axis::inRotate) };
    return table;
}

} // namespace tessivo
