#pragma once

#include "core/Handle.h"
#include "engine/GameObject.h"

#include <string>

namespace tessivo {

// "Child/Grandchild", ".." for the parent, "." for the object itself.
GameObject* ResolveRelativePath(const GameObject& from, const std::string& path);
// The path that leads from one object to another (through their common ancestor).
std::string RelativePath(const GameObject& from, const GameObject& to);

// A reference from a widget to another component, held by id, or by a path
// from the widget's object until that path can be resolved (templates name
// their targets before they exist; clones keep pointing into their own copy).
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
                if (T* t = o->GetComponent<T>()) {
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
        path = std::move(p);
    }
    Link CloneFrom(const GameObject& sourceOwner) const
    {
        Link l;
        if (T* t = ref.Get()) {
            l.path = RelativePath(sourceOwner, t->Owner());
            l.fallback = ref;
        } else {
            l.path = path;
        }
        return l;
    }
};

} // namespace tessivo
