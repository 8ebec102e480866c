#pragma once

#include "core/Handle.h"
#include "engine/GameObject.h"

#include <string>
#include <type_traits>

namespace tessivo {

// "Child/Grandchild", ".." for the parent, "." for the object itself.
GameObject* ResolveRelativePath(const GameObject& from, const std::string& path);
// The path that leads from one object to another (through their common ancestor).
std::string RelativePath(const GameObject& from, const GameObject& to);

// A reference from a component to another component (or, as Link<GameObject>,
// to an object), held by id, or by a path from the component's object until
// that path can be resolved: templates name their targets before they exist,
// and clones keep pointing into their own copy.
template <typename T>
struct Link {
    Ref<T> ref;
    std::string path;
    Ref<T> fallback; // a clone's original target, used when its path finds nothing

    T* Get(const GameObject& owner)
    {
        if (T* t = ref.Get())
            return t;
        if (!path.empty())
            if (GameObject* o = ResolveRelativePath(owner, path))
                if (T* t = Target(*o)) {
                    ref = t;
                    path.clear();
                    return t;
                }
        if (T* t = fallback.Get()) {
            ref = t;
            path.clear();
            return t;
        }
        return nullptr;
    }
    void Set(T* t)
    {
        ref = t;
        path.clear();
        fallback.Reset();
    }
    void SetPath(std::string p)
    {
        ref.Reset();
        fallback.Reset();
        path = std::move(p);
    }
    // Where it points, as a path from the owner: the one it was given, or the
    // way to the target it holds.
    std::string PathFrom(const GameObject& owner) const
    {
        if (T* t = ref.Get())
            return RelativePath(owner, ObjectOf(*t));
        return path;
    }
    Link CloneFrom(const GameObject& sourceOwner) const
    {
        Link l;
        if (T* t = ref.Get()) {
            l.path = RelativePath(sourceOwner, ObjectOf(*t));
            l.fallback = ref;
        } else {
            l.path = path;
        }
        return l;
    }

private:
    static T* Target(GameObject& o)
    {
        if constexpr (std::is_same_v<T, GameObject>)
            return &o;
        else
            return o.GetComponent<T>();
    }
    static const GameObject& ObjectOf(const T& t)
    {
        if constexpr (std::is_same_v<T, GameObject>)
            return t;
        else
            return t.Owner();
    }
};

} // namespace tessivo
