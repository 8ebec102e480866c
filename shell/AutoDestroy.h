#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Removes its object (or only deactivates it) a while after every enable; a
// disable cancels the countdown, so the next enable waits the full time again.
class AutoDestroy final : public Component {
public:
    bool doDestroyObject = true;
    float delayToDestory = 0.5f;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace tessivo
