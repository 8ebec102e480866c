/*
 * Carries out a component's requests through its scene, which holds the timers, routines, tweens
 * and destroy queue, while the component keeps its state flags and the ids of its timers.
 * SetEnabled uses m_enabledCalled to pair each OnEnable with one OnDisable. The scene must be set
 * before delayed calls, routines, tweens or Destroy are used, since only the destructor tests for
 * it.
 */
#include "engine/Component.h"

#include "core/Log.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/PropertyTweener.h"
#include "engine/Scene.h"

#include <algorithm>

namespace tessivo {

Component::~Component()
{
    // A component that never joined a scene has nothing to withdraw. Otherwise its timers and
    // routines must go now, or a pending call would reach a freed object.
    if (m_scene) {
        for (auto id : m_timers)
            m_scene->CancelTimer(id);
        m_scene->StopRoutines(*this, nullptr);
        m_scene->Unregister(*this);
    }
}

const Clock& Component::Time() const { return m_scene->GetClock(); }

bool Component::IsDestroying() const { return m_destroying || (m_owner && m_owner->IsDestroying()); }

bool Component::IsActiveAndEnabled() const { return m_enabled && m_owner && m_owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // While the object is inactive or the component is on its way out, only the flag changes and
    // no callback runs.
    if (!m_owner || !m_owner->ActiveInHierarchy() || m_destroying)
        return;
    if (enabled && !m_enabledCalled) {
        // Set before the call, so that an OnEnable which disables its own component still gets the
        // matching OnDisable.
        m_enabledCalled = true;
        OnEnable();
        m_scene->QueueStart(*this);
    } else if (!enabled && m_enabledCalled) {
        m_enabledCalled = false;
        OnDisable();
    }
}

void Component::Destroy()
{
    if (m_destroying)
        return;
    // Makes IsDestroying true at once, although freeing waits for the scene, and keeps a second
    // call from queueing the component twice.
    m_destroying = true;
    m_scene->QueueDestroy(*this);
}

void Component::DestroyOwner() { m_owner->Destroy(); }

void Component::Invoke(const std::string& name, double delay, std::function<void()> call)
{
    // The id stays in m_timers after the call has run. CancelInvoke by name drops ids the scene no
    // longer knows, and IsInvoking passes over them.
    m_timers.push_back(m_scene->AddTimer(*this, name, delay, -1, std::move(call)));
}

void Component::InvokeRepeating(const std::string& name, double firstDelay, double period, std::function<void()> call)
{
    // A negative period would mean "once"; the scene raises short periods to its shortest one.
    m_timers.push_back(m_scene->AddTimer(*this, name, firstDelay, std::max(period, 0.0), std::move(call)));
}

void Component::CancelInvoke(const std::string& name)
{
    std::erase_if(m_timers, [&](std::uint64_t id) {
        const auto* timer = m_scene->FindTimer(id);
        if (!timer)
            return true;
        if (timer->name != name)
            return false;
        m_scene->CancelTimer(id);
        return true;
    });
}

void Component::CancelInvoke()
{
    for (auto id : m_timers)
        m_scene->CancelTimer(id);
    m_timers.clear();
}

bool Component::IsInvoking(const std::string& name) const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [&](std::uint64_t id) {
        const auto* timer = m_scene->FindTimer(id);
        return timer && timer->name == name;
    });
}

bool Component::IsInvoking() const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [&](std::uint64_t id) { return m_scene->FindTimer(id) != nullptr; });
}

namespace {
// Runs a tween on a registered property of target that can be read and written and holds exactly a
// T. A float end for a Vec3 property, for example, logs an error and gives an empty Tween. The
// tween is bound to owner's id, not target's, so it belongs to the component that asked for it.
template <typename T>
Tween PropertyTween(Component& owner, Component& target, const std::string& name, T end, float duration)
{
    const ComponentClass* type = ComponentRegistry::ClassOf(target);
    const Property* property = type ? type->Find(name) : nullptr;
    if (!property || !property->get || !property->set || !std::holds_alternative<T>(property->get(target))) {
        Log::Error(owner.Owner().Name(), ": no property \"", name, "\" of that kind to tween on ", target.Owner().Name());
        return {};
    }
    return owner.GetScene().Tweens().Run(std::make_unique<PropertyTweener<T>>(target, *property, end), duration).SetTarget(owner.Id());
}
} // namespace

Tween Component::TweenTo(Component& target, const std::string& property, float end, float duration) { return PropertyTween(*this, target, property, end, duration); }
Tween Component::TweenTo(Component& target, const std::string& property, Vec2 end, float duration) { return PropertyTween(*this, target, property, end, duration); }
Tween Component::TweenTo(Component& target, const std::string& property, Vec3 end, float duration) { return PropertyTween(*this, target, property, end, duration); }
Tween Component::TweenTo(Component& target, const std::string& property, Color end, float duration) { return PropertyTween(*this, target, property, end, duration); }

Tween Component::TweenFromTo(float from, float to, float duration, std::function<void(float)> onValue)
{
    return GetScene().Tweens().FromTo<float>(from, to, duration, std::move(onValue)).SetTarget(Id());
}

void Component::StartRoutine(const std::string& name, Routine routine) { m_scene->StartRoutine(*this, name, std::move(routine)); }
void Component::StopRoutine(const std::string& name) { m_scene->StopRoutines(*this, &name); }
// A null name stands for all routines of this component; StopRoutine passes a pointer to the one
// name it wants stopped.
void Component::StopAllRoutines() { m_scene->StopRoutines(*this, nullptr); }
bool Component::IsRoutineRunning(const std::string& name) const { return m_scene->IsRoutineRunning(*this, name); }

} // namespace tessivo
