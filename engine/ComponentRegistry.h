#pragma once

#include "engine/GameObject.h"
#include "engine/Property.h"
#include "engine/TemplateNode.h"

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace tessivo {

class Component;
class GameObject;

// A component class as templates know it: its name, how to add one to an
// object, and its property table (T::Properties()).
struct ComponentClass {
    std::string name;
    std::type_index type = typeid(void);
    const PropertyTable* properties = nullptr;
    std::function<Component*(GameObject&)> add;

    const Property* Find(const std::string& property) const;
    // The object's component of this class, if it has one.
    Component* On(const GameObject& object) const;
    // Sets what a template element gives, in the table's order: its
    // attributes, "enabled" and its item children. Anything the table does not
    // know is logged and skipped; returns false if there was any.
    bool Apply(Component& component, const TemplateNode& node) const;
    // A new component on target with every property and the enabled flag of source.
    Component* Clone(const Component& source, GameObject& target) const;
};

// Component classes by the name templates use. Classes register once, before
// their first template loads: the toolkit's own on first use, the shell's
// through RegisterShellComponents, a game class wherever its subsystem starts.
class ComponentRegistry {
public:
    // onePerObject: a template configures the one already there (RectTransform, Canvas).
    template <typename T>
    static void Register(const std::string& name, bool onePerObject = false)
    {
        ComponentClass c;
        c.name = name;
        c.type = typeid(T);
        c.properties = &T::Properties();
        c.add = [onePerObject](GameObject& o) -> Component* {
            if (onePerObject)
                if (T* existing = o.GetComponent<T>())
                    return existing;
            return o.AddComponent<T>();
        };
        Add(std::move(c));
    }
    static void Unregister(const std::string& name);

    static const ComponentClass* Find(const std::string& name);
    // Adds a component of a registered class with the given attributes, as a
    // template element of that name would; none when no class has that name.
    // Code that builds objects uses it for classes of a library it does not link.
    // On an active object the component is enabled before the attributes are
    // set: add it while the object is inactive where that matters.
    static Component* AddTo(GameObject& object, const std::string& name,
                            std::vector<std::pair<std::string, std::string>> attributes = {});
    // The class a live component was registered as; none for unregistered ones.
    static const ComponentClass* ClassOf(const Component& component);
    static std::vector<const ComponentClass*> All();

    // The attribute table of a README: a row per base table ("| Graphic (base) |
    // color, ... |"), then a row per class of the given names, its base's rows
    // left to the base's name ("| Image | Graphic's; sprite, ... |").
    using BaseTable = std::pair<std::string, const PropertyTable*>;
    static std::string AttributeTable(const std::vector<std::string>& names, const std::vector<BaseTable>& bases = {});

private:
    static void Add(ComponentClass c);
    static std::map<std::string, ComponentClass>& Table();
};

// Registers the toolkit's own classes (done once, on first use of the registry).
void RegisterUiComponents();
// The toolkit's class names and base tables, in the order its README lists them.
const std::vector<std::string>& UiComponentNames();
const std::vector<ComponentRegistry::BaseTable>& UiBaseTables();

} // namespace tessivo
