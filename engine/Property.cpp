/*
 * Combines property tables and turns template text into typed values by each property's kind.
 * Parse leaves its value empty until a case accepts the text, so every failure ends in the one
 * warning at the bottom and an empty result. Describe words the same rows for the docs.
 */
#include "engine/Property.h"

#include "core/Log.h"

#include <cmath>

namespace tessivo {

// Base rows come first, so anything applied in table order sets them before the class's own. A
// name in both tables appears twice; nothing is replaced.
PropertyTable Inherit(const PropertyTable& base, PropertyTable own)
{
    PropertyTable rows = base;
    rows.insert(rows.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return rows;
}

namespace {
std::string Joined(const std::vector<std::string>& words, const char* separator, std::size_t from = 0)
{
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i)
        out += (i == from ? "" : separator) + words[i];
    return out;
}
} // namespace

std::optional<PropertyValue> Property::Parse(const std::string& text, const TemplateNode& node) const
{
    std::optional<PropertyValue> value;
    // The third number starts at 1 for a Vec3 written with two numbers, where the second
    // ParseVector call asks only for x and y.
    float f[3] = { 0, 0, 1 };
    Color c;
    switch (kind) {
    case PropertyKind::Bool:
        if (text == "true" || text == "1" || text == "True")
            value = true;
        else if (text == "false" || text == "0" || text == "False")
            value = false;
        break;
    case PropertyKind::Int:
        // The limit keeps the cast within int's range, outside which it is undefined, and NaN
        // fails it too. Fractions are cut off: "2.9" gives 2.
        if (ParseFloat(text, f[0]) && std::fabs(f[0]) <= 2e9f)
            value = static_cast<int>(f[0]);
        break;
    case PropertyKind::Float:
        if (ParseFloat(text, f[0]))
            value = f[0];
        break;
    case PropertyKind::Text:
    case PropertyKind::Path:
        value = text;
        break;
    case PropertyKind::Vec2:
        if (ParseVector(text, f, 2))
            value = Vec2 { f[0], f[1] };
        break;
    case PropertyKind::Vec3:
        if (ParseVector(text, f, 3) || ParseVector(text, f, 2))
            value = Vec3 { f[0], f[1], f[2] };
        break;
    case PropertyKind::Color:
        if (ParseColour(text, c))
            value = c;
        break;
    case PropertyKind::Quad: {
        Quad q;
        if (ParseVector(text, q.data(), 4))
            value = q;
        else if (ParseVector(text, q.data(), 1))
            value = Quad { q[0], q[0], q[0], q[0] };
        break;
    }
    case PropertyKind::Choice:
        // The index becomes the enum value, so words must follow the enum's order. Matching is
        // case-sensitive.
        for (std::size_t i = 0; i < words.size(); ++i)
            if (words[i] == text)
                value = static_cast<int>(i);
        break;
    case PropertyKind::Items:
        break; // child elements, never an attribute
    }
    if (!value)
        Log::Warning("template ", node.source, ": <", node.element, "> ", name, "=\"", text, "\" is not valid",
            kind == PropertyKind::Choice ? "; one of " + Joined(words, ", ") : std::string(), "; using the default");
    return value;
}

std::string Property::Describe() const
{
    switch (kind) {
    case PropertyKind::Choice:
        // A long list by its ends: the words are the enumeration's names in order.
        return name + " (" + (words.size() > 6 ? words.front() + " ... " + words.back() : Joined(words, ", ")) + ")";
    case PropertyKind::Path: return name + " (path)";
    // Starts at 1 because words[0] repeats the element name: words of "Option" and "path" give
    // `<Option path/>` children.
    case PropertyKind::Items: return "`<" + name + " " + Joined(words, " ", 1) + "/>` children";
    default: return name;
    }
}

} // namespace tessivo
