#pragma once

#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/Routine.h"

namespace tessivo {

// Keeps its settings for the templates; on this build it changes nothing.
class ChangeAnchorForWindows final : public Component {
public:
    bool isSetDelay = false;
    float DelayTime = 0;

    // Waits for the end of a frame; nothing starts it.
    Routine CompleteScreenSpawn();

    static const PropertyTable& Properties();
};

} // namespace tessivo
