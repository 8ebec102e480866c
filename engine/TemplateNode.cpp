/*
 * Turns the attribute text of a template element into typed values. A getter looks its text up
 * with Find and passes it to one of the Parse functions or compares it with known words. A missing
 * attribute gives the fallback silently, while malformed text goes through Bad, which logs it
 * first. The parsers themselves report failure only by their result and log nothing.
 */
#include "engine/TemplateNode.h"

#include "core/Log.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cmath>

namespace tessivo {

// Without a precision, std::to_chars picks the shortest text that reads back as the same float, so
// 0.1f becomes "0.1".
std::string FormatNumber(float value)
{
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

TemplateNode Item(std::string element, std::vector<std::pair<std::string, std::string>> attributes)
{
    TemplateNode node;
    node.element = std::move(element);
    node.attributes = std::move(attributes);
    return node;
}

// The whole text must be one finite number: " 1.5 " passes, while "", "12px" and "inf" fail. out
// is written only on success.
bool ParseFloat(const std::string& text, float& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const float v = std::strtof(begin, &end);
    if (end == begin)
        return false;
    while (*end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Reads exactly count numbers into out, which must have room for them. Unlike ParseFloat it may
// write before it fails: "1 x" with a count of 2 sets out[0] and returns false.
bool ParseVector(const std::string& text, float* out, int count)
{
    const char* p = text.c_str();
    for (int i = 0; i < count; ++i) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ','))
            ++p;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p || !std::isfinite(v))
            return false;
        out[i] = v;
        p = end;
    }
    while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ','))
        ++p;
    // Leftover text is a failure, so "1 2 3" is not accepted as two numbers. Callers rely on this
    // to try one count after another.
    return *p == 0;
}

bool ParseColour(const std::string& text, Color& out)
{
    if (!text.empty() && text[0] == '#') {
        const std::string hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
        // Reads the i-th pair of digits: in "#FF8000", byte(1) takes "80" and gives 128.
        const auto byte = [&](int i) { return int(std::strtol(hex.substr(i * 2, 2).c_str(), nullptr, 16)); };
        out = Color::Rgba8(byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 255);
        return true;
    }
    // For "r g b" the try with four numbers fails before it writes v[3], so the alpha is still 1
    // when the try with three succeeds.
    float v[4] = { 1, 1, 1, 1 };
    if (ParseVector(text, v, 4) || ParseVector(text, v, 3)) {
        out = { v[0], v[1], v[2], v[3] };
        return true;
    }
    return false;
}

// The first attribute of that name wins. The pointer leads into attributes and is good only until
// that vector changes.
const std::string* TemplateNode::Find(const std::string& name) const
{
    for (auto& [k, v] : attributes)
        if (k == name)
            return &v;
    return nullptr;
}

namespace {
// Returns the fallback so that a getter can log and answer in one expression.
template <typename T>
T Bad(const TemplateNode& n, const std::string& name, const std::string& value, T fallback)
{
    Log::Warning("template ", n.source, ": <", n.element, "> ", name, "=\"", value, "\" is not valid; using the default");
    return fallback;
}
} // namespace

std::string TemplateNode::String(const std::string& name, const std::string& fallback) const
{
    const std::string* v = Find(name);
    return v ? *v : fallback;
}

float TemplateNode::Float(const std::string& name, float fallback) const
{
    const std::string* v = Find(name);
    float out;
    if (!v)
        return fallback;
    return ParseFloat(*v, out) ? out : Bad(*this, name, *v, fallback);
}

int TemplateNode::Int(const std::string& name, int fallback) const
{
    const std::string* v = Find(name);
    float out;
    if (!v)
        return fallback;
    // The limit keeps the value inside the range of int, outside which the cast below is
    // undefined. The cast drops the fraction: "2.7" gives 2.
    if (!ParseFloat(*v, out) || std::fabs(out) > 2e9f)
        return Bad(*this, name, *v, fallback);
    return int(out);
}

bool TemplateNode::Bool(const std::string& name, bool fallback) const
{
    const std::string* v = Find(name);
    if (!v)
        return fallback;
    if (*v == "true" || *v == "1" || *v == "True")
        return true;
    if (*v == "false" || *v == "0" || *v == "False")
        return false;
    return Bad(*this, name, *v, fallback);
}

Vec2 TemplateNode::Vector2(const std::string& name, Vec2 fallback) const
{
    const std::string* v = Find(name);
    float f[2];
    if (!v)
        return fallback;
    return ParseVector(*v, f, 2) ? Vec2 { f[0], f[1] } : Bad(*this, name, *v, fallback);
}

Vec3 TemplateNode::Vector3(const std::string& name, Vec3 fallback) const
{
    const std::string* v = Find(name);
    // The third number may be left out and is then 1: "2 3" gives (2, 3, 1).
    float f[3] = { 0, 0, 1 };
    if (!v)
        return fallback;
    if (ParseVector(*v, f, 3) || ParseVector(*v, f, 2))
        return { f[0], f[1], f[2] };
    return Bad(*this, name, *v, fallback);
}

Color TemplateNode::Colour(const std::string& name, Color fallback) const
{
    const std::string* v = Find(name);
    Color c;
    if (!v)
        return fallback;
    return ParseColour(*v, c) ? c : Bad(*this, name, *v, fallback);
}

// Answers the position of the word in the list: "b" in { "a", "b" } gives 1.
int TemplateNode::Choice(const std::string& name, const std::vector<std::string>& words, int fallback) const
{
    const std::string* v = Find(name);
    if (!v)
        return fallback;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i] == *v)
            return int(i);
    return Bad(*this, name, *v, fallback);
}

// Looks at direct children only and returns the first match.
const TemplateNode* TemplateNode::Child(const std::string& element) const
{
    for (auto& c : children)
        if (c.element == element)
            return &c;
    return nullptr;
}

} // namespace tessivo
