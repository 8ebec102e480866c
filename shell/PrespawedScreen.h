#pragma once

#include "core/Handle.h"
#include "engine/GameObject.h"

#include <string>

namespace tessivo {

// A screen placed in the scene in advance: the stack only activates and
// deactivates it, never destroys it.
struct PrespawedScreen {
    Ref<GameObject> screenObject;
    bool isScreen = true; // a full screen: opening it hides the current top

    // The object's name, or empty once the object is gone.
    std::string screenName() const { return screenObject ? screenObject->Name() : std::string(); }
};

} // namespace tessivo
