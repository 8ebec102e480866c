#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

// A rocket that flies straight to a named object: up or down to its height, or,
// under a parent turned by 90 degrees, sideways to the object named with a "1"
// after it. It keeps its size on a scaled board.
class RocketTween final : public Component {
public:
    std::string TargetName;

    static const PropertyTable& Properties();

protected:
    void Start() override;
};

} // namespace tessivo
