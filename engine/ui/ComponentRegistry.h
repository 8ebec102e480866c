#pragma once

#include "engine/ui/TemplateNode.h"

#include <functional>
#include <map>
#include <string>

namespace tessivo {

class Component;
class GameObject;

// Component classes by the name templates use. A factory adds its component
// to the object and configures it from the node's attributes (Awake has run
// with defaults by then; OnEnable runs once the whole template is built).
// A configurer applies attributes to a component that already exists: the
// per-orientation sets use it.
class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject&, const TemplateNode&)>;
    using Configurer = std::function<bool(GameObject&, const TemplateNode&)>;

    static void Register(const std::string& className, Factory factory, Configurer configure = {});
    static bool Has(const std::string& className);
    static Component* Create(const std::string& className, GameObject& object, const TemplateNode& node);
    // False when the class is unknown, has no configurer or the object lacks the component.
    static bool Configure(const std::string& className, GameObject& object, const TemplateNode& node);
    static void Unregister(const std::string& className);

private:
    struct Entry {
        Factory create;
        Configurer configure;
    };
    static std::map<std::string, Entry>& Table();
};

// Registers the toolkit's own classes (done once, on first use of the registry).
void RegisterUiComponents();

} // namespace tessivo
