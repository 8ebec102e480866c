#pragma once

#include "core/Math.h"
#include "engine/Link.h"
#include "engine/TemplateNode.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tessivo {

class Component;

// The kinds of value a component property holds, as templates write them:
// "true", "12", "0.5", text, "x y", "x y z", "#RRGGBBAA", four numbers
// ("l r t b", or one for all four), one of a list of words, a path to another
// object of the same tree ("Viewport/Content"), or a list of child elements
// (a dropdown's <Option/>s).
enum class PropertyKind { Bool, Int, Float, Text, Vec2, Vec3, Color, Quad, Choice, Path, Items };

using Quad = std::array<float, 4>;

// A choice is held as the index of its word, a path as its text.
using PropertyValue = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, Quad, std::vector<TemplateNode>>;

// One declared property of a component class. Each class lists its properties
// once, in a table (see PropertyOf below); template loading, cloning, the
// attribute docs and the by-name tweens all work from that table.
struct Property {
    std::string name;
    PropertyKind kind = PropertyKind::Text;
    // A choice's words in order; for items, the element name and then its attributes.
    std::vector<std::string> words;
    std::function<PropertyValue(const Component&)> get; // none for a one-off action
    std::function<void(Component&, const PropertyValue&)> set;
    // How a clone takes the value over; set(to, get(from)) when empty.
    std::function<void(const Component& from, Component& to)> copy;
    // False for a property that follows from others (offsetMin follows the
    // position and size): templates may set it, a clone gets it with the rest.
    bool cloned = true;

    // The value of the node's attribute of this name; none (and a log line)
    // when it is not valid for this kind.
    std::optional<PropertyValue> Parse(const std::string& text, const TemplateNode& node) const;
    // For the docs: the words of a choice, "path", or the item element.
    std::string Describe() const;
};

using PropertyTable = std::vector<Property>;

// A base class's rows followed by the class's own.
PropertyTable Inherit(const PropertyTable& base, PropertyTable own);

namespace detail {
template <typename T>
constexpr PropertyKind KindOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return PropertyKind::Bool;
    else if constexpr (std::is_enum_v<T>)
        return PropertyKind::Choice;
    else if constexpr (std::is_same_v<T, int>)
        return PropertyKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return PropertyKind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return PropertyKind::Text;
    else if constexpr (std::is_same_v<T, Vec2>)
        return PropertyKind::Vec2;
    else if constexpr (std::is_same_v<T, Vec3>)
        return PropertyKind::Vec3;
    else if constexpr (std::is_same_v<T, Color>)
        return PropertyKind::Color;
    else if constexpr (std::is_same_v<T, Quad>)
        return PropertyKind::Quad;
    else
        static_assert(sizeof(T) == 0, "no property kind for this type");
}

template <typename T>
PropertyValue Store(const T& v)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<int>(v);
    else
        return v;
}

template <typename T>
T Load(const PropertyValue& v)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(std::get<int>(v));
    else
        return std::get<T>(v);
}
} // namespace detail

// The rows of class C's table. Getters and setters are member functions or
// lambdas over C; fields are data members.
//
//   using P = PropertyOf<Image>;
//   static const PropertyTable table = Inherit(Graphic::Properties(), {
//       P::Value("sprite", &Image::Sprite, &Image::SetSprite),
//       P::Choice("type", &Image::Type, &Image::SetType, { "Simple", "Sliced", "Tiled", "Filled" }),
//   });
template <typename C>
struct PropertyOf {
    template <typename Get, typename Set>
    static Property Value(std::string name, Get get, Set set)
    {
        using T = std::remove_cvref_t<std::invoke_result_t<Get, const C&>>;
        Property p;
        p.name = std::move(name);
        p.kind = detail::KindOf<T>();
        p.get = [get](const Component& c) { return detail::Store<T>(std::invoke(get, static_cast<const C&>(c))); };
        p.set = [set](Component& c, const PropertyValue& v) { std::invoke(set, static_cast<C&>(c), detail::Load<T>(v)); };
        return p;
    }

    // An enumeration, written as one of its words (in the order of its values).
    template <typename Get, typename Set>
    static Property Choice(std::string name, Get get, Set set, std::vector<std::string> words)
    {
        Property p = Value(std::move(name), get, set);
        p.words = std::move(words);
        return p;
    }

    template <typename T>
    static Property Field(std::string name, T C::* member)
    {
        return Value(std::move(name), [member](const C& c) { return c.*member; }, [member](C& c, T v) { c.*member = std::move(v); });
    }

    // A reference to another component (or, with Link<GameObject>, object) by
    // its path from this component's object. A clone keeps pointing into its copy.
    template <typename T>
    static Property Path(std::string name, Link<T> C::* link)
    {
        Property p;
        p.name = std::move(name);
        p.kind = PropertyKind::Path;
        p.get = [link](const Component& c) -> PropertyValue {
            const C& self = static_cast<const C&>(c);
            return (self.*link).PathFrom(self.Owner());
        };
        p.set = [link](Component& c, const PropertyValue& v) { (static_cast<C&>(c).*link).SetPath(std::get<std::string>(v)); };
        p.copy = [link](const Component& from, Component& to) {
            const C& source = static_cast<const C&>(from);
            static_cast<C&>(to).*link = (source.*link).CloneFrom(source.Owner());
        };
        return p;
    }

    // Child elements of one name with the given attributes (a dropdown's
    // options); get and set trade them as template nodes.
    template <typename Get, typename Set>
    static Property Items(std::string element, std::vector<std::string> attributes, Get get, Set set)
    {
        Property p;
        p.name = element;
        p.kind = PropertyKind::Items;
        p.words = std::move(attributes);
        p.words.insert(p.words.begin(), std::move(element));
        p.get = [get](const Component& c) -> PropertyValue { return std::invoke(get, static_cast<const C&>(c)); };
        p.set = [set](Component& c, const PropertyValue& v) { std::invoke(set, static_cast<C&>(c), std::get<std::vector<TemplateNode>>(v)); };
        return p;
    }

    // A list of references, written as one <ELEMENT path=".."/> child each.
    template <typename T>
    static Property PathList(std::string element, std::vector<Link<T>> C::* list)
    {
        return Items(element, { "path" },
            [list, element](const C& c) {
                std::vector<TemplateNode> items;
                for (const auto& link : c.*list)
                    items.push_back(Item(element, { { "path", link.PathFrom(c.Owner()) } }));
                return items;
            },
            [list](C& c, const std::vector<TemplateNode>& items) {
                (c.*list).clear();
                for (const TemplateNode& item : items)
                    (c.*list).emplace_back().SetPath(item.String("path"));
            });
    }

    // A switch that runs an action once when a template sets it true (an
    // image's nativeSize); it holds nothing, so a clone has nothing to copy.
    template <typename Act>
    static Property Action(std::string name, Act act)
    {
        Property p;
        p.name = std::move(name);
        p.kind = PropertyKind::Bool;
        p.set = [act](Component& c, const PropertyValue& v) {
            if (std::get<bool>(v))
                std::invoke(act, static_cast<C&>(c));
        };
        p.cloned = false;
        return p;
    }

    // Marks a row as following from others: set from templates, not copied.
    static Property Derived(Property p)
    {
        p.cloned = false;
        return p;
    }
};

} // namespace tessivo
