#pragma once

#include "core/Event.h"
#include "core/Locator.h"
#include "engine/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessivo {

// A background scene load as its caller watches it.
class AsyncOperation {
public:
    // 0 to 1; it stays at or below 0.9 until the scene is activated, as a
    // device's scene loads report it.
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }

private:
    friend class SceneLoader;
    float m_progress = 0;
    bool m_done = false;
};

// The scenes after the first. Everything lives in one scene tree here, so a
// "scene" is the list of steps that make its objects; a load runs one step a
// frame, at the lowest priority, so that the screen showing the load keeps its
// pace. When the last step has run, the load is done and sceneLoaded is raised
// with the scene's name in the same frame.
class SceneLoader final : public Component {
    static inline Event<const std::string&> s_sceneLoaded; // raised here only; others connect to the sink below

public:
    static SceneLoader* Instance() { return Locator::Find<SceneLoader>(); }
    static inline Sink<const std::string&> sceneLoaded { s_sceneLoaded };

    void AddScene(const std::string& name, std::vector<std::function<void()>> steps);
    bool HasScene(const std::string& name) const { return m_scenes.count(name) != 0; }
    // Null when no scene has that name. A scene is made once: a second load of
    // it, or a load while another runs, answers the running or finished one.
    std::shared_ptr<const AsyncOperation> LoadSceneAsync(const std::string& name);
    // Runs a scene's remaining steps now (start-up without a loading screen).
    void LoadScene(const std::string& name);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Load {
        std::string name;
        std::vector<std::function<void()>> steps;
        std::size_t next = 0;
        std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
    };
    bool RunStep(Load& load);

    std::map<std::string, std::vector<std::function<void()>>> m_scenes;
    std::map<std::string, std::shared_ptr<Load>> m_loads;
    std::shared_ptr<Load> m_running;
};

} // namespace tessivo
