/*
 * Declares an orientation follower carrying two parallel sets of rectangle values, with switches
 * for the optional groups. The anchors have no switch of their own; every switch starts false and
 * every vector zero until something sets them.
 */
#pragma once

#include "core/Math.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

namespace tessivo {

// Anchors, and optionally offsets, pivot, position and size, per orientation.
class CustomAnchorSetter final : public OrientationFollower {
public:
    static const PropertyTable& Properties();

    bool doUpdatePosition = false;
    bool doUpdateOffset = false;
    bool doUpdatePivot = false;
    bool doUpdateSizeDelta = false;
    Vec2 Anchor_min_P {}, Anchor_max_P {}, Pivot_P {}, Position_P {}, size_P {}, offsetMax_P {}, offsetMin_P {};
    Vec2 Anchor_min_L {}, Anchor_max_L {}, Pivot_L {}, Position_L {}, size_L {}, offsetMax_L {}, offsetMin_L {};

protected:
    void HandleOnOrientationChanged(ScreenOrientation) override;
};

} // namespace tessivo
