/*
 * Declares a follower that holds two sizes and applies one.
 */
#pragma once

#include "core/Math.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

namespace tessivo {

// Its rectangle's size per orientation.
class UIPopup_Size final : public OrientationFollower {
public:
    static const PropertyTable& Properties();

    // No switch guards these, so a size left unset is applied as zero.
    Vec2 LandscapeSize {};
    Vec2 PortraitSize {};

protected:
    void HandleOnOrientationChanged(ScreenOrientation orientation) override;
};

} // namespace tessivo
