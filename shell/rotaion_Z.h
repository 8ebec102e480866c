#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Turns its object by inRotate degrees every speed seconds while enabled; it
// keeps its angle when disabled.
class rotaion_Z final : public Component {
public:
    float inRotate = 0;
    float speed = 1;

    void UpdateAnim();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace tessivo
