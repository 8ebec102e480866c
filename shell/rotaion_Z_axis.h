#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Turns its object by inRotate degrees every frame; disabled, it stands
// straight again.
class rotaion_Z_axis final : public Component {
public:
    float inRotate = 0;

    static const PropertyTable& Properties();

protected:
    void Update() override;
    void OnDisable() override;
};

} // namespace tessivo
