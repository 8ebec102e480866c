#pragma once

#include "engine/Scene.h"

namespace tessivo {

// The live, enabled component of the current scene that implements I, or none.
// Subsystems that the shell calls but does not own are found this way, so a
// destroyed or disabled one is simply absent and never a dangling pointer.
template <typename I>
I* FindSceneService()
{
    Scene* scene = Scene::Current();
    return scene ? scene->FindComponent<I>() : nullptr;
}

} // namespace tessivo
