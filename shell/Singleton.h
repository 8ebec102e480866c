#pragma once

#include "core/Locator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace tessivo {

// Base of the managers that exist once per run: T derives from Singleton<T>
// and is provided through the locator as T. Instance() answers the provided
// one, else makes a T on a hidden object of the app's scene. The first
// instance made wins: a later copy destroys its whole object. A class with a
// creation step of its own overrides Awake without calling the base and
// provides itself with ProvideFirst; copies of it may then coexist.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance()
    {
        if (T* provided = Locator::Find<T>(); provided && !provided->IsDestroying())
            return provided;
        Scene* scene = Locator::Find<Scene>();
        if (!scene)
            return nullptr;
        GameObject* host = scene->CreateObject("[" + TypeName() + "]");
        T* created = host->AddComponent<T>();
        Locator::Provide<T>(created); // also when the one provided is on its way out
        return created;
    }

    static bool Exists() { return Locator::Find<T>() != nullptr; }

    // The type name, as the component's text form shows it in round brackets.
    static std::string GetComponentName() { return TypeName(); }

protected:
    void Awake() override
    {
        if (T* first = Locator::Find<T>(); first && first != this && !first->IsDestroying()) {
            Owner().Destroy();
            return;
        }
        Locator::Provide<T>(static_cast<T*>(this));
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
};

} // namespace tessivo
