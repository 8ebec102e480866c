#pragma once

#include "core/Handle.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessivo {

// How subsystems find each other. Whoever owns a collaborator provides it
// under the type the others ask for (usually an interface); the others find it:
//
//   Locator::Provide<AudioDevice>(&device);        // the owner: the app at start
//   Locator::Get<AudioDevice>().PlayOneShot("tap");  // anyone
//   if (auto* game = Locator::Find<GameplayLink>()) // an optional collaborator
//
// Get<T> is for collaborators with a built-in stand-in, T::Fallback(), which
// answers while nobody provides one (the in-memory settings, the silent audio
// device); Find<T> answers null instead. A scene object or component that is
// provided counts as absent once it is freed, so a lookup never dangles.
// Tests install fakes with a Locator::Scope, which puts back whatever was
// there before when it ends. Main thread only, like the scene.
class Locator {
public:
    template <typename T>
    static T* Find()
    {
        auto& slot = SlotOf<T>();
        if (slot.owner && !Registry::IsAlive(slot.owner))
            slot = {};
        return slot.service;
    }

    template <typename T>
        requires requires { { T::Fallback() } -> std::same_as<T&>; }
    static T& Get()
    {
        T* service = Find<T>();
        return service ? *service : T::Fallback();
    }

    // Impl is the provider's own type; it may be the interface itself.
    template <typename T, typename Impl>
    static void Provide(Impl* service)
    {
        static_assert(std::is_convertible_v<Impl*, T*>, "the provider implements the type it is provided as");
        auto& slot = SlotOf<T>();
        slot.service = service;
        slot.owner = {};
        if constexpr (std::is_base_of_v<Object, Impl>)
            if (service)
                slot.owner = service->Id();
    }

    // Provides it unless a live one is there already: the first one made wins.
    template <typename T, typename Impl>
    static bool ProvideFirst(Impl* service)
    {
        if (Find<T>())
            return false;
        Provide<T>(service);
        return true;
    }

    // Takes it back, if it is still the one provided.
    template <typename T>
    static void Withdraw(const T* service)
    {
        auto& slot = SlotOf<T>();
        if (slot.service == service)
            slot = {};
    }

    class Scope;

private:
    template <typename T>
    struct Slot {
        T* service = nullptr;
        ObjectId owner {};
    };

    template <typename T>
    static Slot<T>& SlotOf()
    {
        static Slot<T> slot;
        return slot;
    }
};

// The installer of tests and of the app: what it provides or sets lasts as
// long as the scope, and the previous state comes back, newest first, when the
// scope ends (or at Undo, for an owner that shuts its services down first).
class Locator::Scope {
public:
    Scope() = default;
    ~Scope() { Undo(); }
    void Undo()
    {
        for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it)
            (*it)();
        m_undo.clear();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    template <typename T, typename Impl>
    Scope& Provide(Impl& service)
    {
        // An object that provided itself on being made withdraws itself when it
        // goes, maybe before the scope ends: it is not put back as what was there.
        m_undo.push_back([previous = SlotOf<T>(), mine = static_cast<T*>(&service)] {
            SlotOf<T>() = previous.service == mine ? Slot<T> {} : previous;
        });
        Locator::Provide<T>(&service);
        return *this;
    }

    // For the app-wide static flags: the value for the scope, the old one after.
    template <typename V, typename U>
    Scope& Set(V& variable, U&& value)
    {
        m_undo.push_back([&variable, previous = variable]() mutable { variable = std::move(previous); });
        variable = std::forward<U>(value);
        return *this;
    }

    // For state kept behind a setter: the call that puts it back when the scope ends.
    Scope& OnUndo(std::function<void()> undo)
    {
        m_undo.push_back(std::move(undo));
        return *this;
    }

private:
    std::vector<std::function<void()>> m_undo;
};

} // namespace tessivo
