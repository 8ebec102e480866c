#pragma once

#include "core/Math.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

namespace tessivo {

// Shrinks (or grows) its object in landscape by a multiplier of the scale it was made with.
class UIPopUpScale_Proportion final : public OrientationFollower {
public:
    static const PropertyTable& Properties();

    bool doUpdateScale = false;
    float LandscapeMultiplier = 1;
    Vec3 originalScale { 1, 1, 1 };
    Vec3 landscapeScale { 1, 1, 1 };

protected:
    void ApplyOnEnable() override;
    void HandleOnOrientationChanged(ScreenOrientation orientation) override;

private:
    bool m_taken = false;
};

} // namespace tessivo
