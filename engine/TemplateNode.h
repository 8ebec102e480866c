#pragma once

#include "core/Math.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessivo {

// One element of a screen template, detached from the XML library: its name,
// attributes in document order, and child elements. Typed getters return the
// fallback for a missing attribute and log the bad value of a malformed one.
struct TemplateNode {
    std::string element;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<TemplateNode> children;
    std::string source; // "Template.xml:line" for log lines

    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    const std::string* Find(const std::string& name) const;
    std::string String(const std::string& name, const std::string& fallback = {}) const;
    float Float(const std::string& name, float fallback = 0) const;
    int Int(const std::string& name, int fallback = 0) const;
    bool Bool(const std::string& name, bool fallback = false) const;
    Vec2 Vector2(const std::string& name, Vec2 fallback = {}) const;
    Vec3 Vector3(const std::string& name, Vec3 fallback = {}) const;
    Color Colour(const std::string& name, Color fallback = Color::White()) const;
    // One of the given words (case-sensitive); fallback otherwise.
    int Choice(const std::string& name, const std::vector<std::string>& words, int fallback) const;

    const TemplateNode* Child(const std::string& element) const;

    // Same element, attributes and children; where it was read does not count.
    friend bool operator==(const TemplateNode& a, const TemplateNode& b)
    {
        return a.element == b.element && a.attributes == b.attributes && a.children == b.children;
    }
};

// A number written back so that it reads as exactly the same float.
std::string FormatNumber(float value);
// A child element with the given attributes (the items of a property).
TemplateNode Item(std::string element, std::vector<std::pair<std::string, std::string>> attributes);

// Parsers the getters use; false for malformed text.
bool ParseFloat(const std::string& text, float& out);
bool ParseVector(const std::string& text, float* out, int count); // "x y" or "x,y"
bool ParseColour(const std::string& text, Color& out);            // "#RRGGBB", "#RRGGBBAA" or "r g b [a]" in 0..1

} // namespace tessivo
