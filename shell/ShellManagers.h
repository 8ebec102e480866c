#pragma once

namespace tessivo {

class GameObject;
class Scene;
class StackManager;

// The shell's managers that live for the whole run, made in the order they
// need each other: the screen stack under the UI canvas, the input gate and
// the interface sound player with its two sources.
class ShellManagers {
public:
    static StackManager& Create(Scene& scene, GameObject& uiCanvas);
};

} // namespace tessivo
