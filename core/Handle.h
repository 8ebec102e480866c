#pragma once

#include <cstdint>
#include <vector>

namespace tessivo {

// A small generational id: the slot index and the generation it was given in.
// A slot is reused only with a new generation, so a stale id resolves to none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live object
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

// Every scene object and component gets its id here when it is made and loses
// it when it is freed.
class Registry {
public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    static Object* Resolve(ObjectId id);
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeList();
};

// Base of everything that has an id: a destroyed object's id reads as none.
class Object {
public:
    Object() : m_id(Registry::Add(this)) {}
    virtual ~Object() { Registry::Remove(m_id); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }
    // Queued to be freed at the end of the frame: nothing timed acts on it any more.
    virtual bool IsDestroying() const { return false; }

private:
    ObjectId m_id;
};

// A weak, typed reference to an object or component, checked on every use.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_id(object ? object->Id() : ObjectId {}) {}

    T* Get() const { return static_cast<T*>(Registry::Resolve(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_id == b.m_id; }

private:
    ObjectId m_id;
};

} // namespace tessivo
