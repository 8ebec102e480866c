#pragma once

#include "core/Math.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

namespace tessivo {

// Rotation, scale and position of its object's transform per orientation.
class CustomTransfromSetter final : public OrientationFollower {
public:
    static const PropertyTable& Properties();

    bool doUpdateRotation = false;
    bool doUpdateScale = false;
    bool doUpdatePosition = false;
    Vec3 Rotation_P { 1, 1, 1 }, Scale_P { 1, 1, 1 }, Position_P { 1, 1, 1 }; // rotation: Euler angles in degrees
    Vec3 Rotation_L { 1, 1, 1 }, Scale_L { 1, 1, 1 }, Position_L { 1, 1, 1 };

protected:
    void HandleOnOrientationChanged(ScreenOrientation) override;
};

} // namespace tessivo
