#pragma once

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TweenManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

namespace tessivo {

class RoutineRunner;

enum class FramePhase { Input, Update, Timers, Tweens, LateUpdate, EndOfFrame, Count };

// The scene tree and its frame loop. A frame runs, in order: input, Start of
// new components then Update, delayed calls and routines, tweens, LateUpdate,
// end of frame (routines waiting for it), and the deferred destroys.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

    // Clones a subtree under parent: the copy is made inactive, renamed and
    // parented, then activated (if the source was), so OnEnable sees its final
    // name and place.
    GameObject* Instantiate(const GameObject& source, GameObject* parent, std::string name = {});

    std::size_t RootCount() const { return m_roots.size(); }
    GameObject* Root(std::size_t i) const { return i < m_roots.size() ? m_roots[i].get() : nullptr; }
    // "Root/Child/..." from the roots.
    GameObject* Find(std::string_view path) const;
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;

    // Objects kept for the whole run (nothing is unloaded in this game, but the
    // flag tells the managers that outlive screens apart).
    void KeepForRun(GameObject& object) { object.SetParent(nullptr); m_keptForRun.push_back(object.Id()); }
    bool IsKeptForRun(const GameObject& object) const;

    // One frame of realDelta seconds.
    void Frame(double realDelta);
    // Real seconds the scene can go without a frame: none while a tween runs, a component starts or a routine
    // waits for a frame or a condition, else until the next delayed call or timed wait (infinity without one).
    // A window's loop sleeps that long when nothing was drawn; input and work handed back wake it sooner.
    double SecondsUntilNeeded() const;
    // Called in Update by what moves on its own between visible changes (an animator, a particle emitter, a
    // loading step), so that the loop does not sleep through it.
    void KeepAwake() { m_keepAwake = true; }
    Clock& GetClock() { return m_clock; }
    const Clock& GetClock() const { return m_clock; }
    // Stepped in the tween phase.
    TweenManager& Tweens() { return m_tweens; }

    // Hooks run at the start of a phase (the presentation layer delivers input
    // and contacts through them). Whoever adds one removes it when it goes, so
    // a scene that makes many event systems does not pile up dead hooks.
    using PhaseHookId = std::uint64_t;
    PhaseHookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(PhaseHookId id);
    std::size_t PhaseHookCount(FramePhase phase) const;

    // Runs the deferred destroys now (tests; the frame does it itself).
    void FlushDestroys();

    std::size_t ObjectCount() const { return m_objectCount; }

private:
    friend class Component;
    friend class GameObject;
    friend class RoutineRunner;

    struct Timer {
        std::uint64_t id;
        Ref<Component> owner;
        std::string name;
        double due;
        double period; // < 0: once
        std::function<void()> call;
    };
    struct TimerOrder {
        bool operator()(const std::pair<double, std::uint64_t>& a, const std::pair<double, std::uint64_t>& b) const
        {
            return a > b;
        }
    };

    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

    std::uint64_t AddTimer(Component& owner, const std::string& name, double delay, double period, std::function<void()> call);
    void CancelTimer(std::uint64_t id);
    const Timer* FindTimer(std::uint64_t id) const;

    void StartRoutine(Component& owner, const std::string& name, Routine routine);
    void StopRoutines(const Component& owner, const std::string* name);
    bool IsRoutineRunning(const Component& owner, const std::string& name) const;

    void RunStarts();
    void RunUpdates(bool late);
    void RunTimers();
    void RunRoutines(bool endOfFrame);
    void RunHooks(FramePhase phase);
    std::size_t DestroyNow(GameObject& object); // the objects destroyed, its descendants included
    static constexpr std::size_t kTrimAfterObjects = 64;
    void CompactComponents();

    Clock m_clock;
    TweenManager m_tweens;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_components; // registration order; null once freed
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<ObjectId> m_keptForRun;

    std::map<std::uint64_t, Timer> m_timers;
    std::priority_queue<std::pair<double, std::uint64_t>, std::vector<std::pair<double, std::uint64_t>>, TimerOrder> m_timerQueue;
    std::uint64_t m_nextTimerId = 0;

    std::vector<std::unique_ptr<RoutineRunner>> m_routines;
    struct PhaseHook {
        PhaseHookId id;
        std::function<void()> call; // empty once removed while the hooks ran
    };
    std::vector<PhaseHook> m_hooks[static_cast<int>(FramePhase::Count)];
    PhaseHookId m_nextHookId = 0;
    int m_runningHooks = 0;
    std::size_t m_objectCount = 0;
    bool m_componentsDirty = false;
    bool m_keepAwake = false;
};

} // namespace tessivo
