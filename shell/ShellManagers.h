#pragma once

namespace tessivo {

class App;
class GameObject;
class Scene;
class StackManager;

// The shell's managers that live for the whole run, made in the order they
// need each other: the loader of the scenes after the first, the orientation
// detector with its watcher on the UI canvas, the screen stack under the
// canvas, the input gate and the interface sound player with its two sources.
class ShellManagers {
public:
    static StackManager& Create(Scene& scene, GameObject& uiCanvas);
    // The same for a running app, whose focus and pause notifications reach the detector.
    static StackManager& Create(App& app);
};

} // namespace tessivo
