#pragma once

#include "engine/Component.h"

namespace tessivo {

// Before its first frame, switches its canvas to fitting the reference width
// on an extra-tall portrait screen, so nothing is cut off at the sides.
class ExtraTallDeviceController final : public Component {
public:
    static constexpr float kTallRatio = 1.8f;
    float screenAspectRatio = 1.775f;

protected:
    void Start() override;
};

} // namespace tessivo
