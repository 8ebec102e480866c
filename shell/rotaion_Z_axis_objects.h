#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <vector>

namespace tessivo {

// Turns each of its objects by inRotate degrees every frame; disabled, they
// stand straight again.
class rotaion_Z_axis_objects final : public Component {
public:
    float inRotate = 0;
    std::vector<Link<GameObject>> rotatingObjects;

    static const PropertyTable& Properties();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Turn(float degrees, bool reset);
};

} // namespace tessivo
