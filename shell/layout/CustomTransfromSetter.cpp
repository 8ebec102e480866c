/*
 * Copies one of two stored sets of rotation, scale and position onto the object's transform, each
 * part only if its switch is on. The base calls the handler on enable and on each orientation
 * event, and the property table exposes the switches and both sets by name.
 */
#include "shell/layout/CustomTransfromSetter.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

void CustomTransfromSetter::HandleOnOrientationChanged(ScreenOrientation)
{
    // The event's argument is ignored: the detector's current value decides, and anything but the
    // two landscape values picks the _P set.
    const bool landscape = IsLandscape(CurrentOrientation());
    RectTransform& currentTransform = OwnRect();
    // The UI turns about the screen's axis only: the Euler z angle.
    if (doUpdateRotation)
        currentTransform.SetRotation((landscape ? Rotation_L : Rotation_P).z);
    if (doUpdateScale)
        currentTransform.SetLocalScale(landscape ? Scale_L : Scale_P);
    // Position goes in as x and y, then z by its own setter.
    if (doUpdatePosition) {
        const Vec3 p = landscape ? Position_L : Position_P;
        currentTransform.SetLocalPosition({ p.x, p.y });
        currentTransform.SetLocalZ(p.z);
    }
}

const PropertyTable& CustomTransfromSetter::Properties()
{
    using P = PropertyOf<CustomTransfromSetter>;
    static const PropertyTable table {
        P::Field("doUpdateRotation", &CustomTransfromSetter::doUpdateRotation),
        P::Field("doUpdateScale", &CustomTransfromSetter::doUpdateScale),
        P::Field("doUpdatePosition", &CustomTransfromSetter::doUpdatePosition),
        P::Field("Rotation_P", &CustomTransfromSetter::Rotation_P),
        P::Field("Scale_P", &CustomTransfromSetter::Scale_P),
        P::Field("Position_P", &CustomTransfromSetter::Position_P),
        P::Field("Rotation_L", &CustomTransfromSetter::Rotation_L),
        P::Field("Scale_L", &CustomTransfromSetter::Scale_L),
        P::Field("Position_L", &CustomTransfromSetter::Position_L),
    };
    return table;
}

} // namespace tessivo
