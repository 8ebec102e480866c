#include "shell/layout/CustomTransfromSetter.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

void CustomTransfromSetter::HandleOnOrientationChanged(ScreenOrientation)
{
    const bool landscape = IsLandscape(CurrentOrientation());
    RectTransform& currentTransform = OwnRect();
    // The UI turns about the screen's axis only: the Euler z angle.
    if (doUpdateRotation)
        currentTransform.SetRotation((landscape ? Rotation_L : Rotation_P).z);
    if (doUpdateScale)
        currentTransform.SetLocalScale(landscape ? Scale_L : Scale_P);
    if (doUpdatePosition) {
        const Vec3 p = landscape ? Position_L : Position_P;
        currentTransform.SetLocalPosition({ p.x, p.y });
        currentTransform.SetLocalZ(p.z);
    }
}

} // namespace tessivo
