#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tessivo {

// A multicast event. Listeners are called in the order they were added, over a
// snapshot, so a listener may add or remove listeners (itself included) while
// the event is being raised: a listener removed during dispatch is not called
// afterwards, one added during dispatch waits for the next raise.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Event() = default;
    // Widgets own their events; copying one would share its listeners.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Id Add(Listener listener)
    {
        const Id id = ++m_list->nextId;
        m_list->entries.push_back({ id, std::make_shared<Entry>(Entry { std::move(listener), true }) });
        return id;
    }

    void Remove(Id id) { RemoveFrom(*m_list, id); }

    bool HasListeners() const { return !m_list->entries.empty(); }
    std::size_t ListenerCount() const { return m_list->entries.size(); }
    void Clear()
    {
        for (auto& slot : m_list->entries)
            slot.entry->alive = false;
        m_list->entries.clear();
    }

    void Invoke(Args... args)
    {
        if (m_list->entries.empty())
            return;
        std::vector<std::shared_ptr<Entry>> snapshot;
        snapshot.reserve(m_list->entries.size());
        for (auto& slot : m_list->entries)
            snapshot.push_back(slot.entry);
        for (auto& entry : snapshot)
            if (entry->alive)
                entry->listener(args...);
    }

    // Removes the listener later if the event is still there then: a button's
    // OnClick may go with its button before the screen that listens to it.
    std::function<void()> Remover(Id id) const
    {
        return [list = std::weak_ptr<List>(m_list), id] {
            if (auto alive = list.lock())
                RemoveFrom(*alive, id);
        };
    }

private:
    struct Entry {
        Listener listener;
        bool alive;
    };
    struct Slot {
        Id id;
        std::shared_ptr<Entry> entry;
    };
    struct List {
        std::vector<Slot> entries;
        Id nextId = 0;
    };

    static void RemoveFrom(List& list, Id id)
    {
        for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
            if (it->id == id) {
                it->entry->alive = false;
                list.entries.erase(it);
                return;
            }
        }
    }

    std::shared_ptr<List> m_list = std::make_shared<List>();
};

// The listening side of an event. An owner whose event others must not raise
// (a manager's static events) keeps the event private and hands out a sink:
//
//   private:
//     static inline Event<bool> s_backPressed;
//   public:
//     static inline Sink<bool> OnBackButtonPressedEvent { s_backPressed };
template <typename... Args>
class Sink {
public:
    using Listener = typename Event<Args...>::Listener;
    using Id = typename Event<Args...>::Id;

    constexpr explicit Sink(Event<Args...>& event) : m_event(&event) {}
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    Id Add(Listener listener) { return m_event->Add(std::move(listener)); }
    void Remove(Id id) { m_event->Remove(id); }
    bool HasListeners() const { return m_event->HasListeners(); }
    std::size_t ListenerCount() const { return m_event->ListenerCount(); }
    std::function<void()> Remover(Id id) const { return m_event->Remover(id); }

private:
    Event<Args...>* m_event;
};

// Removes its listener when it goes out of scope or is reset, so a destroyed
// or disabled listener is never called.
class Connection {
public:
    Connection() = default;
    template <typename... Args>
    Connection(Event<Args...>& event, typename Event<Args...>::Listener listener)
    {
        m_remove = event.Remover(event.Add(std::move(listener)));
    }
    template <typename... Args>
    Connection(Sink<Args...>& sink, typename Event<Args...>::Listener listener)
    {
        m_remove = sink.Remover(sink.Add(std::move(listener)));
    }
    Connection(Connection&& other) noexcept : m_remove(std::move(other.m_remove)) { other.m_remove = nullptr; }
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_remove = std::move(other.m_remove);
            other.m_remove = nullptr;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    void Reset()
    {
        if (m_remove) {
            auto remove = std::move(m_remove);
            m_remove = nullptr;
            remove();
        }
    }
    bool Connected() const { return static_cast<bool>(m_remove); }

private:
    std::function<void()> m_remove;
};

// A bag of connections for a component: Clear() on disable.
class Connections {
public:
    template <typename... Args, typename F>
    void Add(Event<Args...>& event, F&& listener)
    {
        m_items.emplace_back(event, typename Event<Args...>::Listener(std::forward<F>(listener)));
    }
    template <typename... Args, typename F>
    void Add(Sink<Args...>& sink, F&& listener)
    {
        m_items.emplace_back(sink, typename Event<Args...>::Listener(std::forward<F>(listener)));
    }
    void Clear() { m_items.clear(); }
    bool Empty() const { return m_items.empty(); }

private:
    std::vector<Connection> m_items;
};

} // namespace tessivo
