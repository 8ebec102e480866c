/*
 * Keeps the component classes by name and uses their property tables to set up components from
 * templates, to clone them and to print their attributes. AddTo finds the class, adds the
 * component and hands the attributes to Apply; Clone adds through the same function and then
 * copies row by row. Add, Find, ClassOf and All register the toolkit's classes first if that has
 * not happened yet. The class pointers handed out lead into the map itself, so they must not be
 * used after that class is unregistered.
 */
#include "engine/ComponentRegistry.h"

#include "core/Log.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace tessivo {

const Property* ComponentClass::Find(const std::string& property) const
{
    for (const Property& p : *properties)
        if (p.name == property)
            return &p;
    return nullptr;
}

// Matches the exact class, so a component of a derived class does not count, and one that is being
// destroyed is passed over as if it were gone.
Component* ComponentClass::On(const GameObject& object) const
{
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (Component* c = object.ComponentAt(i); c && !c->IsDestroying() && std::type_index(typeid(*c)) == type)
            return c;
    return nullptr;
}

Component* ComponentRegistry::AddTo(GameObject& object, const std::string& name, std::vector<std::pair<std::string, std::string>> attributes)
{
    const ComponentClass* c = Find(name);
    if (!c)
        return nullptr;
    // The component is returned even when some attributes are bad: Apply skips those, and its
    // result is not passed on.
    Component* component = c->add(object);
    if (component && !attributes.empty())
        c->Apply(*component, Item(name, std::move(attributes)));
    return component;
}

// Works in two passes: the first only reports attributes and child elements the table does not
// take, the second sets the values. A false result means something was skipped or could not be
// read; the rest has been set all the same.
bool ComponentClass::Apply(Component& component, const TemplateNode& node) const
{
    bool clean = true;
    for (const auto& [attribute, text] : node.attributes) {
        if (attribute == "enabled")
            continue;
        const Property* p = Find(attribute);
        // An Items property is written as child elements, so its name is refused as an attribute,
        // just as a property without a setter is.
        if (!p || p->kind == PropertyKind::Items || !p->set) {
            Log::Warning("template ", node.source, ": <", name, "> has no attribute \"", attribute, "\"; skipped");
            clean = false;
        }
    }
    for (const TemplateNode& child : node.children) {
        const Property* p = Find(child.element);
        if (!p || p->kind != PropertyKind::Items) {
            Log::Warning("template ", child.source, ": <", name, "> takes no <", child.element, "> elements; skipped");
            clean = false;
            continue;
        }
        // The attributes an Items row allows are its words from the second on. The row needs at
        // least one word, or begin() + 1 would run past the end.
        for (const auto& [attribute, text] : child.attributes)
            if (std::find(p->words.begin() + 1, p->words.end(), attribute) == p->words.end()) {
                Log::Warning("template ", child.source, ": <", child.element, "> has no attribute \"", attribute, "\"; skipped");
                clean = false;
            }
    }
    // In the table's order, so a slider's range is there before its value.
    for (const Property& p : *properties) {
        if (!p.set)
            continue;
        if (p.kind == PropertyKind::Items) {
            // Children of one name are gathered and set in a single call, in template order. With
            // none, the property keeps the value it has.
            std::vector<TemplateNode> items;
            for (const TemplateNode& child : node.children)
                if (child.element == p.name)
                    items.push_back(child);
            if (!items.empty())
                p.set(component, items);
        } else if (const std::string* text = node.Find(p.name)) {
            if (auto value = p.Parse(*text, node))
                p.set(component, *value);
            else
                clean = false;
        }
    }
    // Comes last because SetEnabled may run OnEnable or OnDisable, which should find the
    // properties already set. Only the exact words true and false are taken.
    if (const std::string* text = node.Find("enabled")) {
        if (*text == "true" || *text == "false")
            component.SetEnabled(*text == "true");
        else {
            Log::Warning("template ", node.source, ": <", name, "> enabled=\"", *text, "\" is not valid; using the default");
            clean = false;
        }
    }
    return clean;
}

Component* ComponentClass::Clone(const Component& source, GameObject& target) const
{
    Component* copy = add(target);
    for (const Property& p : *properties) {
        if (!p.cloned)
            continue;
        // A row's own copy function goes before its getter and setter; a row with neither way
        // leaves the new component's value alone.
        if (p.copy)
            p.copy(source, *copy);
        else if (p.get && p.set)
            p.set(*copy, p.get(source));
    }
    // The enabled flag is in no property table, so it is carried over separately, after the
    // values.
    copy->SetEnabled(source.Enabled());
    return copy;
}

std::map<std::string, ComponentClass>& ComponentRegistry::Table()
{
    // A static inside the function is built on first use, so classes can be registered from other
    // static initialisers whatever order those run in.
    static std::map<std::string, ComponentClass> table;
    return table;
}

namespace {
bool g_builtins = false;

void EnsureBuiltins()
{
    if (!g_builtins) {
        // Set before the call, so that an Add made by RegisterUiComponents comes back here without
        // starting the registration again.
        g_builtins = true;
        RegisterUiComponents();
    }
}
} // namespace

void ComponentRegistry::Add(ComponentClass c)
{
    // The toolkit registers its own classes first thing, so a game class of the same name replaces one.
    EnsureBuiltins();
    // The key is copied first because c, together with its name, is moved into the map.
    const std::string name = c.name;
    Table().insert_or_assign(name, std::move(c));
}

void ComponentRegistry::Unregister(const std::string& name) { Table().erase(name); }

const ComponentClass* ComponentRegistry::Find(const std::string& name)
{
    EnsureBuiltins();
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

const ComponentClass* ComponentRegistry::ClassOf(const Component& component)
{
    EnsureBuiltins();
    const std::type_index type = typeid(component);
    // Searches the whole table for the exact type. If one type is registered under two names, the
    // first in alphabetical order answers.
    for (const auto& [name, c] : Table())
        if (c.type == type)
            return &c;
    return nullptr;
}

std::vector<const ComponentClass*> ComponentRegistry::All()
{
    EnsureBuiltins();
    std::vector<const ComponentClass*> out;
    for (const auto& [name, c] : Table())
        out.push_back(&c);
    return out;
}

namespace {
std::string Describe(const PropertyTable& rows, std::size_t from)
{
    std::string out;
    for (std::size_t i = from; i < rows.size(); ++i)
        out += (i == from ? "" : ", ") + rows[i].Describe();
    return out;
}

// Whether the table starts with the base's rows.
bool StartsWith(const PropertyTable& rows, const PropertyTable& base)
{
    // An empty base would fit every table, so it counts as fitting none. Otherwise only the names
    // and their order are compared.
    if (base.empty() || base.size() > rows.size())
        return false;
    for (std::size_t i = 0; i < base.size(); ++i)
        if (rows[i].name != base[i].name)
            return false;
    return true;
}
} // namespace

std::string ComponentRegistry::AttributeTable(const std::vector<std::string>& names, const std::vector<BaseTable>& bases)
{
    // A row leaves out what it takes over from the first base that fits, so list a subclass's base first.
    const auto row = [&](const std::string& title, const PropertyTable& rows, bool isBase) {
        std::string inherited;
        std::size_t own = 0;
        // A base row must not inherit from itself, which the address of its table tells. For a
        // base Panel with rows a and b, a class with rows a, b, c and d starts its own at index 2
        // and prints "Panel's; " followed by c and d.
        for (const auto& [base, baseRows] : bases)
            if (!(isBase && baseRows == &rows) && StartsWith(rows, *baseRows)) {
                inherited = base + "'s";
                own = baseRows->size();
                break;
            }
        const std::string rest = Describe(rows, own);
        return "| " + title + " | " + inherited + (!inherited.empty() && !rest.empty() ? "; " : "") + rest + " |\n";
    };
    std::string out = "| class | attributes |\n|---|---|\n";
    for (const auto& [base, rows] : bases)
        out += row(base + " (base)", *rows, true);
    // A name that is not registered gets no row.
    for (const std::string& name : names)
        if (const ComponentClass* c = Find(name))
            out += row(name, *c->properties, false);
    return out;
}

} // namespace tessivo
