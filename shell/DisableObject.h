#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Deactivates its object delayForDisable seconds after every enable.
class DisableObject final : public Component {
public:
    float delayForDisable = 0;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    Routine DisableAfterDelay();
};

} // namespace tessivo
