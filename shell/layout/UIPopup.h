#pragma once

#include "core/Math.h"
#include "engine/Routine.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

namespace tessivo {

// A popup's scale per orientation, and optionally offsets that stretch it by
// the screen's size at that scale. Applied one frame after it is enabled, once
// the popup has been placed.
class UIPopup final : public OrientationFollower {
public:
    static const PropertyTable& Properties();

    bool doUpdateScale = false;
    Vec3 LandscapeScale { 1, 1, 1 };
    Vec3 PortraitScale { 1, 1, 1 };
    bool doEnableStretch = false;

protected:
    void ApplyOnEnable() override;
    void HandleOnOrientationChanged(ScreenOrientation orientation) override;

private:
    Routine ApplyNextFrame();
};

} // namespace tessivo
