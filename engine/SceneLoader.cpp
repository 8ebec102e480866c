/*
 * Holds named lists of steps and plays them one list at a time. LoadSceneAsync copies a list into
 * a Load and makes it m_running; Update then advances it by one RunStep a frame, while LoadScene
 * loops RunStep until m_running is empty. Finishing takes a RunStep of its own after the last
 * step, so a scene of 3 steps needs four calls. Loads stay in m_loads, which is how a repeated
 * request gets its finished operation.
 */
#include "engine/SceneLoader.h"

#include "core/Log.h"
#include "engine/Scene.h"

namespace tessivo {

void SceneLoader::Awake() { Locator::ProvideFirst<SceneLoader>(this); }

void SceneLoader::OnDestroy() { Locator::Withdraw(this); }

void SceneLoader::AddScene(const std::string& name, std::vector<std::function<void()>> steps) { m_scenes[name] = std::move(steps); }

std::shared_ptr<const AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& name)
{
    if (auto found = m_loads.find(name); found != m_loads.end())
        return found->second->operation;
    auto scene = m_scenes.find(name);
    if (scene == m_scenes.end()) {
        Log::Error("SceneLoader: no scene named \"", name, "\"");
        return nullptr;
    }
    if (m_running)
        return m_running->operation;
    auto load = std::make_shared<Load>();
    load->name = name;
    load->steps = scene->second;
    m_loads[name] = load;
    m_running = load;
    return load->operation;
}

void SceneLoader::LoadScene(const std::string& name)
{
    if (!LoadSceneAsync(name) || !m_running)
        return;
    while (m_running && RunStep(*m_running)) {
    }
}

void SceneLoader::Update()
{
    if (m_running) {
        GetScene().KeepAwake();
        RunStep(*m_running);
    }
}

// False once the load has finished.
bool SceneLoader::RunStep(Load& load)
{
    if (load.next < load.steps.size()) {
        // A step may start the next load or look at this one: count it first.
        const std::size_t step = load.next++;
        load.steps[step]();
        // After 2 of 4 steps this gives 0.9 * 2 / 4 = 0.45.
        load.operation->m_progress = 0.9f * static_cast<float>(load.next) / static_cast<float>(load.steps.size());
        return true;
    }
    load.operation->m_progress = 1;
    load.operation->m_done = true;
    const std::string name = load.name;
    // Cleared before the event, or a handler asking for the next scene would be given this
    // operation.
    m_running.reset();
    s_sceneLoaded.Invoke(name);
    return false;
}

} // namespace tessivo
