#pragma once

#include "core/Handle.h"
#include "core/Locator.h"
#include "core/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace tessivo {

class Clock;
class GameObject;
class Scene;

// Behaviour attached to a scene object. The scene calls, in this order:
// Awake once when the component is added; OnEnable each time it becomes active
// and enabled; Start once before its first Update; Update and LateUpdate every
// frame while active and enabled; OnDisable when it stops being so (and before
// destroy); OnDestroy once when it is freed at the end of the frame.
class Component : public Object {
public:
    ~Component() override;

    GameObject& Owner() const { return *m_owner; }
    Scene& GetScene() const { return *m_scene; }
    const Clock& Time() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return m_started; }
    // It or its object is queued to be freed at the end of the frame.
    bool IsDestroying() const override;

    // Frees the component at the end of the frame.
    void Destroy();

    // Delayed calls by name, on game time. They keep running while the object
    // is inactive; only cancelling or destroying the component stops them.
    // Calls of one name queue independently.
    void Invoke(const std::string& name, double delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, double firstDelay, double period, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Routines by name. The first segment runs inside StartRoutine. A routine
    // dies when it ends, is stopped, or its object is deactivated or destroyed.
    void StartRoutine(const std::string& name, Routine routine);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

    // Tweens owned by this component, on its scene: they stop when it is
    // destroyed, so no callback of theirs runs on a freed component. TweenTo
    // moves one of target's declared properties by name, from the value it
    // has when the tween starts ("scale", "anchoredPosition", "offsetMin",
    // "color", "alpha", "fillAmount", "volume", ...); target may be this
    // component, another on this object or one elsewhere, and the tween also
    // ends when target goes. Like delayed calls they keep running while the
    // object is inactive; SetActiveWhile makes one hold still.
    Tween TweenTo(Component& target, const std::string& property, float end, float duration);
    Tween TweenTo(Component& target, const std::string& property, Vec2 end, float duration);
    Tween TweenTo(Component& target, const std::string& property, Vec3 end, float duration);
    Tween TweenTo(Component& target, const std::string& property, Color end, float duration);
    // Between two values handed to onValue each step: for a value that is no property.
    Tween TweenFromTo(float from, float to, float duration, std::function<void(float)> onValue);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The scene stops calling these once the base version has run: a component
    // that does not override them costs nothing per frame.
    virtual void Update() { m_updates = false; }
    virtual void LateUpdate() { m_lateUpdates = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // For a manager kept once per run: provides this as T unless a live one,
    // not on its way out, is there already; a later copy removes its whole object.
    template <typename T>
    bool ProvideOnce()
    {
        if (T* first = Locator::Find<T>(); first && first != this && !first->IsDestroying()) {
            DestroyOwner();
            return false;
        }
        Locator::Provide<T>(static_cast<T*>(this));
        return true;
    }

public:
    // A registered class is cloned from its property table. Any other copies
    // itself onto the new object here; one that returns null is left out.
    virtual Component* CloneTo(GameObject& target) const { return nullptr; }

private:
    friend class GameObject;
    friend class Scene;

    void DestroyOwner();

    GameObject* m_owner = nullptr;
    Scene* m_scene = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_enabledCalled = false; // OnEnable has run and OnDisable not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroying = false;
    bool m_updates = true;
    bool m_lateUpdates = true;
    std::vector<std::uint64_t> m_timers;
    std::size_t m_sceneIndex = 0;
};

// A value worked out once for each class of component met (Find's answer for it), kept in a small
// open-addressed table of the calling thread's, indexed by the class: a draw walk asks thousands of times a
// frame. A slot once taken keeps its class, so two classes that hash alike never push each other out (each
// would otherwise be worked out again, every time, while a scene holds both); a full table works it out.
template <auto Find>
const auto& PerClass(Component* c)
{
    using Value = decltype(Find(c));
    constexpr std::size_t kSlots = 256;
    struct Slot {
        const std::type_info* type = nullptr; // null: free
        Value value {};
    };
    // Made on a thread's first question: a table in the thread's own storage would be copied into every
    // thread started, for every kind of question.
    thread_local std::unique_ptr<Slot[]> known;
    if (!known)
        known = std::make_unique<Slot[]>(kSlots);
    const std::type_info* type = &typeid(*c);
    const std::size_t home = (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 56;
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        Slot& slot = known[(home + probe) % kSlots];
        if (slot.type == type)
            return slot.value;
        if (!slot.type) {
            slot = { type, Find(c) };
            return slot.value;
        }
    }
    thread_local Value spare;
    spare = Find(c);
    return spare;
}

namespace detail {
inline constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
// Where in a component its T is, or kNotOne: a class's answer never changes.
template <typename T>
std::ptrdiff_t OffsetOf(Component* c)
{
    T* t = dynamic_cast<T*>(c);
    return t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotOne;
}
} // namespace detail

// dynamic_cast<T*> of a component, remembered by its class: the same few classes
// are asked the same questions every frame, and a cast that fails walks the whole
// class tree (comparing type names) each time.
template <typename T>
T* ComponentCast(Component* c)
{
    if (!c)
        return nullptr;
    const std::ptrdiff_t offset = PerClass<&detail::OffsetOf<T>>(c);
    return offset == detail::kNotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

} // namespace tessivo
