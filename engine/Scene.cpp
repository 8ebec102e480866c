/*
 * Owns the object tree and drives it one frame at a time. Frame steps the clock, then runs hooks,
 * starts, updates, timers, routines and tweens in a fixed order, and frees what was queued for
 * destruction last, so objects queued during a frame stay in memory until its end unless
 * FlushDestroys is called sooner. Callbacks may add or remove work while a list is being walked,
 * so the passes move the list out, fix its length beforehand, or blank entries and drop them
 * later. SecondsUntilNeeded reads the same queues to tell the loop how long it may sleep.
 */
#include "engine/Scene.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "engine/ComponentRegistry.h"
#include "engine/RoutineRunner.h"

#include <algorithm>
#include <malloc.h>
#include <limits>

namespace tessivo {

namespace {
// Frame times are sums of fixed steps; compare them with a little slack so a
// wait of 0.25 s at 60 frames a second ends on the 15th frame, not the 16th.
constexpr double kTimeSlack = 1e-7;
// A repeating call with a period of 0 would be due again at the same instant, and the loop in
// RunTimers would never end.
constexpr double kMinimumPeriod = 0.001;
} // namespace

Scene::Scene() = default;

Scene::~Scene()
{
    for (auto& hooks : m_hooks)
        hooks.clear();
    // The loop ends because DestroyNow takes the object out of m_roots; going from the back avoids
    // shifting the remaining roots.
    while (!m_roots.empty())
        DestroyNow(*m_roots.back());
    m_routines.clear();
    m_tweens.KillAll();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent)
{
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    raw->m_parent = parent;
    // Taken from the parent at creation, so an object made under an inactive parent is inactive
    // from the start.
    raw->m_activeInHierarchy = parent ? parent->m_activeInHierarchy : true;
    (parent ? parent->m_children : m_roots).push_back(std::move(object));
    return raw;
}

GameObject* Scene::Instantiate(const GameObject& source, GameObject* parent, std::string name)
{
    struct Cloner {
        Scene& scene;
        GameObject* Clone(const GameObject& src, GameObject* under, bool top)
        {
            GameObject* copy = scene.CreateObject(src.Name(), under);
            copy->SetTag(src.Tag());
            copy->SetLayer(src.Layer());
            // Only the top copy is forced inactive. Its descendants keep their own flag but
            // inherit the inactive state, so the whole copy stays off until Instantiate activates
            // it.
            copy->SetActive(top ? false : src.ActiveSelf());
            for (std::size_t i = 0; i < src.ComponentCount(); ++i) {
                const Component* c = src.ComponentAt(i);
                if (c->IsDestroying())
                    continue;
                // A registered class is copied property by property from its table.
                if (const ComponentClass* type = ComponentRegistry::ClassOf(*c))
                    type->Clone(*c, *copy);
                else
                    c->CloneTo(*copy);
            }
            for (std::size_t i = 0; i < src.ChildCount(); ++i)
                if (!src.Child(i)->IsDestroying())
                    Clone(*src.Child(i), copy, false);
            return copy;
        }
    };
    // The copy is built as a root first and moved under the parent only once it is complete.
    GameObject* copy = Cloner { *this }.Clone(source, nullptr, true);
    copy->SetName(name.empty() ? source.Name() : std::move(name));
    copy->SetParent(parent);
    copy->SetActive(source.ActiveSelf());
    return copy;
}

// For "/A/B/C" the leading slash is dropped, a root named A is looked for, and "B/C" is searched
// below it. Roots may share a name, so when one lacks the rest of the path the next is tried.
GameObject* Scene::Find(std::string_view path) const
{
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : m_roots) {
        if (root->Name() != first || root->IsDestroying())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (auto* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const
{
    for (auto& root : m_roots)
        if (auto* found = root->FindInDescendants(name, includeInactive))
            return found;
    return nullptr;
}

bool Scene::IsKeptForRun(const GameObject& object) const
{
    return std::find(m_keptForRun.begin(), m_keptForRun.end(), object.Id()) != m_keptForRun.end();
}

Scene::PhaseHookId Scene::AddPhaseHook(FramePhase phase, std::function<void()> hook)
{
    // Ids count up from 1 over all phases, so an id alone is enough to remove a hook.
    m_hooks[static_cast<int>(phase)].push_back({ ++m_nextHookId, std::move(hook) });
    return m_nextHookId;
}

void Scene::RemovePhaseHook(PhaseHookId id)
{
    for (auto& hooks : m_hooks)
        for (auto it = hooks.begin(); it != hooks.end(); ++it)
            if (it->id == id) {
                // While the hooks run the list keeps its length; the slot goes afterwards.
                if (m_runningHooks > 0)
                    it->call = nullptr;
                else
                    hooks.erase(it);
                return;
            }
}

std::size_t Scene::PhaseHookCount(FramePhase phase) const
{
    const auto& hooks = m_hooks[static_cast<int>(phase)];
    return static_cast<std::size_t>(std::count_if(hooks.begin(), hooks.end(), [](const PhaseHook& h) { return h.call != nullptr; }));
}

void Scene::RunHooks(FramePhase phase)
{
    auto& hooks = m_hooks[static_cast<int>(phase)];
    ++m_runningHooks;
    // The size is read again on each turn, so a hook added to this phase by another hook still
    // runs in the same pass.
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].call) {
            auto call = hooks[i].call; // the hook may add hooks and move the list
            call();
        }
    if (--m_runningHooks == 0)
        std::erase_if(hooks, [](const PhaseHook& h) { return !h.call; });
}

void Scene::Frame(double realDelta)
{
    // Cleared before anything runs, so a KeepAwake call made during this frame still holds when
    // SecondsUntilNeeded is asked afterwards.
    m_keepAwake = false;
    // The clock moves first, so every later phase of the frame works with the new time.
    m_clock.Step(realDelta);
    Locator::Get<MainThreadQueue>().Drain();
    RunHooks(FramePhase::Input);
    // Starts come before updates, so a component that starts here also gets its first Update in
    // this frame.
    RunStarts();
    RunHooks(FramePhase::Update);
    RunUpdates(false);
    RunHooks(FramePhase::Timers);
    RunTimers();
    RunRoutines(false);
    RunHooks(FramePhase::Tweens);
    m_tweens.Step(m_clock.DeltaTime(), m_clock.UnscaledDeltaTime());
    RunHooks(FramePhase::LateUpdate);
    RunUpdates(true);
    RunHooks(FramePhase::EndOfFrame);
    RunRoutines(true);
    FlushDestroys();
    // Runs after the destroys, which leave null slots in the component list, and outside the
    // update passes that walk it by index.
    CompactComponents();
}

double Scene::SecondsUntilNeeded() const
{
    constexpr double never = std::numeric_limits<double>::infinity();
    if (m_keepAwake || !m_pendingStart.empty() || m_tweens.TweenCount() > 0 || m_tweens.SequenceCount() > 0)
        return 0;
    const double scale = m_clock.TimeScale();
    // Converts game time to real time: a call due in 1 game second at a time scale of 0.5 is 2
    // real seconds away. At scale 0 game time stands still, so it never comes due.
    auto real = [&](double gameSeconds) { return scale > 0 ? std::max(0.0, gameSeconds) / scale : never; };
    double soonest = never;
    if (!m_timerQueue.empty()) // a stale entry at the top only wakes the loop early
        soonest = real(m_timerQueue.top().first - m_clock.Time());
    for (const auto& routine : m_routines) {
        if (routine->Done())
            continue;
        const RoutineRunner::Wake wake = routine->NextWake(m_clock);
        soonest = std::min(soonest, wake.scaled ? real(wake.seconds) : std::max(0.0, wake.seconds));
    }
    return soonest;
}

// Components

void Scene::Register(Component& component)
{
    // The component remembers its slot, so Unregister finds it without a search.
    component.m_sceneIndex = m_components.size();
    m_components.push_back(&component);
}

void Scene::Unregister(Component& component)
{
    if (component.m_sceneIndex < m_components.size() && m_components[component.m_sceneIndex] == &component) {
        // The slot is blanked rather than erased, because RunUpdates may be walking the list and
        // erasing would shift components it has not reached.
        m_components[component.m_sceneIndex] = nullptr;
        m_componentsDirty = true;
    }
}

void Scene::CompactComponents()
{
    if (!m_componentsDirty)
        return;
    m_componentsDirty = false;
    std::erase(m_components, nullptr);
    // Erasing moved the components behind each gap, so their stored slots must be written again or
    // Unregister would miss them.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->m_sceneIndex = i;
}

void Scene::QueueStart(Component& component)
{
    if (component.m_started || component.m_startQueued)
        return;
    component.m_startQueued = true;
    m_pendingStart.push_back(&component);
}

void Scene::RunStarts()
{
    if (m_pendingStart.empty())
        return;
    // Moved out so that a component queued by some Start lands in a new list and waits for the
    // next frame.
    auto pending = std::move(m_pendingStart);
    m_pendingStart.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c)
            continue;
        // Cleared even if the component is skipped below; otherwise QueueStart would refuse it
        // later.
        c->m_startQueued = false;
        if (c->m_started || c->m_destroying || !c->IsActiveAndEnabled())
            continue; // queued again on its next OnEnable
        // Set before the call, so that QueueStart ignores the component if Start leads back to it.
        c->m_started = true;
        c->Start();
    }
}

void Scene::RunUpdates(bool late)
{
    // Components registered during the pass lie beyond this count and are left for a later one.
    // Indexing stays valid even if the list grows and moves.
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_started || c->m_destroying || !c->m_enabled || !c->m_owner->m_activeInHierarchy)
            continue;
        if (late) {
            if (c->m_lateUpdates)
                c->LateUpdate();
        } else if (c->m_updates) {
            c->Update();
        }
    }
}

// Destroys

void Scene::QueueDestroy(GameObject& object) { m_destroyObjects.push_back(&object); }
void Scene::QueueDestroy(Component& component) { m_destroyComponents.push_back(&component); }

void Scene::FlushDestroys()
{
    // A destroy callback may destroy more; keep going until nothing is queued.
    std::size_t destroyed = 0;
    // The limit keeps callbacks that go on queuing destroys from hanging the frame; what is left
    // after 64 rounds stays queued for the next flush.
    for (int round = 0; round < 64 && (!m_destroyComponents.empty() || !m_destroyObjects.empty()); ++round) {
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c)
                continue;
            // Routines stop before the callbacks, while the component still exists; erasing it
            // from its owner's list below frees it.
            StopRoutines(*c, nullptr);
            if (c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
            c->OnDestroy();
            auto& list = c->m_owner->m_components;
            // Looked up after the callbacks, since they may have changed the owner's list.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end())
                list.erase(it);
        }
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get())
                destroyed += DestroyNow(*o);
    }
    // A screen gone leaves its pages free inside the heap, where the allocator would keep them; a few
    // tokens or bursts a frame are not worth the walk.
    if (destroyed >= kTrimAfterObjects)
        malloc_trim(0);
}

// Deactivates the object, calls OnDestroy through its subtree, parents before children, and then
// frees it. An object with two childless children returns 3.
std::size_t Scene::DestroyNow(GameObject& object)
{
    object.MarkDestroying();
    if (object.m_activeInHierarchy) {
        object.m_activeSelf = false;
        object.UpdateActiveInHierarchy(object.m_parent ? object.m_parent->m_activeInHierarchy : true);
    }
    struct Walk {
        static std::size_t OnDestroy(GameObject& o)
        {
            for (auto& c : o.m_components)
                if (c->m_awake) {
                    // Cleared before the call, so a component gets OnDestroy from this walk at
                    // most once.
                    c->m_awake = false;
                    c->OnDestroy();
                }
            std::size_t count = 1;
            for (std::size_t i = 0; i < o.m_children.size(); ++i)
                count += OnDestroy(*o.m_children[i]);
            return count;
        }
    };
    const std::size_t count = Walk::OnDestroy(object);
    // Detached only after the walk, so the callbacks still find the object in its place in the
    // tree. Releasing the owner then frees the subtree.
    auto owned = object.Detach();
    owned.reset();
    return count;
}

// Delayed calls

std::uint64_t Scene::AddTimer(Component& owner, const std::string& name, double delay, double period, std::function<void()> call)
{
    const std::uint64_t id = ++m_nextTimerId;
    const double due = m_clock.Time() + std::max(0.0, delay);
    // A negative period means a single call and is left alone; 0 is raised to 0.001.
    if (period >= 0)
        period = std::max(period, kMinimumPeriod);
    // The map holds the timer itself and the queue only its order. A queue entry counts only while
    // the map has the same id with the same due time.
    m_timers.emplace(id, Timer { id, &owner, name, due, period, std::move(call) });
    m_timerQueue.push({ due, id });
    return id;
}

// The queue entry stays behind and is dropped by RunTimers when its id is no longer found.
void Scene::CancelTimer(std::uint64_t id) { m_timers.erase(id); }

const Scene::Timer* Scene::FindTimer(std::uint64_t id) const
{
    auto it = m_timers.find(id);
    return it == m_timers.end() ? nullptr : &it->second;
}

void Scene::RunTimers()
{
    const double now = m_clock.Time() + kTimeSlack;
    const std::uint64_t newest = m_nextTimerId; // calls made while firing wait for the next frame
    std::vector<std::pair<double, std::uint64_t>> later;
    while (!m_timerQueue.empty() && m_timerQueue.top().first <= now) {
        auto [due, id] = m_timerQueue.top();
        m_timerQueue.pop();
        auto it = m_timers.find(id);
        if (it == m_timers.end() || it->second.due != due)
            continue; // cancelled, or a stale entry of a repeating call
        if (id > newest) {
            // Set aside instead of pushed back at once, because it is already due and the loop
            // would pop it again without end.
            later.push_back({ due, id });
            continue;
        }
        // A component destroyed earlier in this frame is still there, but done.
        Component* owner = it->second.owner.Get();
        if (!owner || owner->IsDestroying()) {
            m_timers.erase(it);
            continue;
        }
        auto call = it->second.call; // the call may cancel its own timer
        if (it->second.period >= 0) {
            // Counted from the previous due time, not from now, so late frames cause no drift. A
            // call due at 0.1 with period 0.1 fires three times in a frame reaching 0.35, and is
            // next due at 0.4.
            it->second.due = due + it->second.period;
            m_timerQueue.push({ it->second.due, id });
        } else {
            // A single call is forgotten before it runs, so from inside the call it no longer
            // counts as pending.
            m_timers.erase(it);
            std::erase(owner->m_timers, id);
        }
        call();
    }
    for (auto& entry : later)
        m_timerQueue.push(entry);
}

// Routines

void Scene::StartRoutine(Component& owner, const std::string& name, Routine routine)
{
    if (!routine.Valid())
        return;
    // Like a running one, which only its object's deactivation stops, a routine
    // may start on a switched-off component of an active object.
    if (!owner.Owner().ActiveInHierarchy() || owner.m_destroying) {
        Log::Warning("routine ", name, " not started: ", owner.Owner().Name(), " is inactive");
        return;
    }
    m_routines.push_back(std::make_unique<RoutineRunner>(*this, owner, name, std::move(routine)));
    // The routine runs up to its first wait before StartRoutine returns. It may start others and
    // so grow m_routines, but its runner is held by pointer and does not move.
    m_routines.back()->Resume();
}

void Scene::StopRoutines(const Component& owner, const std::string* name)
{
    for (auto& runner : m_routines)
        if (!runner->Done() && runner->Owner() == owner.Id() && (!name || runner->Name() == *name))
            runner->Stop();
}

bool Scene::IsRoutineRunning(const Component& owner, const std::string& name) const
{
    return std::any_of(m_routines.begin(), m_routines.end(),
        [&](auto& r) { return !r->Done() && r->Owner() == owner.Id() && r->Name() == name; });
}

void Scene::RunRoutines(bool endOfFrame)
{
    // Routines started during this pass have already run to their first wait, so they are not
    // stepped again until the next pass.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count && i < m_routines.size(); ++i)
        m_routines[i]->Step(endOfFrame);
    std::erase_if(m_routines, [](auto& r) { return r->Done(); });
}

} // namespace tessivo
