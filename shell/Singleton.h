#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace tessivo {

// Base of the managers that exist once per run: T derives from Singleton<T>.
// Instance() returns the stored one, else the first live active T in the scene,
// else a new T on a hidden object. The first instance created wins: a later
// copy destroys its whole object. A class with a creation step of its own
// overrides Awake without calling the base, and then copies may coexist.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance()
    {
        if (T* stored = s_instance.Get(); stored && !stored->IsDestroying())
            return stored;
        Scene* scene = Scene::Current();
        if (!scene)
            return nullptr;
        if (T* found = scene->FindComponent<T>()) {
            s_instance = found;
            return found;
        }
        GameObject* host = scene->CreateObject("[" + TypeName() + "]");
        T* created = host->AddComponent<T>();
        s_instance = created; // a class with its own creation step does not store itself
        return created;
    }

    static bool Exists() { return s_instance.Get() != nullptr; }

    // The type name, as the component's text form shows it in round brackets.
    static std::string GetComponentName() { return TypeName(); }

protected:
    void Awake() override
    {
        if (!s_instance.Get() || s_instance.Get()->IsDestroying()) {
            s_instance = static_cast<T*>(this);
            return;
        }
        Owner().Destroy();
    }

private:
    static std::string TypeName()
    {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && name ? name.get() : typeid(T).name();
        const auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }

    static inline Ref<T> s_instance;
};

} // namespace tessivo
