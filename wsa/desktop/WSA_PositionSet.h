#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

class RectTransform;

// One rectangle's layout for a wide desktop window, each value behind its
// switch. SetValueAfterDelay takes the rectangle from the orientation's own
// layout components and puts the values in place; nothing calls it yet.
class WSA_PositionSet final : public Component {
public:
    bool doUpdateAnchor = false;
    Vec2 Anchor_min_L {}, Anchor_max_L {};
    bool doUpdatePivot = false;
    Vec2 Pivot_L {};
    bool doUpdatePosition = false;
    Vec2 Position_L {};
    bool doUpdateAfterInappPosition = false;
    Vec2 AfterInappPosition_L {}; // in place of Position_L once ads are removed
    bool doUpdateSizeDelta = false;
    Vec2 size_L {};
    bool doUpdateOffset = false;
    Vec2 offsetMax_L {}, offsetMin_L {};
    bool doScaleObject = false;
    Vec3 setScale { 1, 1, 1 };
    float setDelay = 0;
    RectTransform* currentRect = nullptr;

    void SetValueAfterDelay();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
