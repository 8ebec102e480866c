#pragma once

#include "core/Math.h"
#include "engine/Routine.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

namespace tessivo {

// Its rectangle's anchored position per orientation. Other screens may change
// the two positions while it runs; they apply from the next enable, event or
// UpdatePosition.
class UIPopup_Position final : public OrientationFollower {
public:
    static const PropertyTable& Properties();

    bool doUpdatePosition = false;
    Vec2 LandscapePosition {};
    Vec2 PortraitPostion {};

    void UpdatePosition() { HandleOnOrientationChanged(CurrentOrientation()); }

protected:
    void Start() override;
    void HandleOnOrientationChanged(ScreenOrientation orientation) override;

private:
    Routine ApplyAfterFirstFrame();
};

} // namespace tessivo
