#pragma once

#include <string>
#include <string_view>

namespace tessivo {

// One placeholder replacement: every Key in a text becomes Value. The game's
// texts use the key "###" and get the value already formatted (a number, a name).
struct TextFormation {
    std::string Key;
    std::string Value;

    TextFormation() = default;
    TextFormation(std::string _Key, std::string _Value) : Key(std::move(_Key)), Value(std::move(_Value)) {}

    // Every occurrence of Key in text replaced, left to right; an empty Key replaces nothing.
    void ApplyTo(std::string& text) const;
};

inline void TextFormation::ApplyTo(std::string& text) const
{
    if (Key.empty())
        return;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(Key); at != std::string::npos; at = text.find(Key, from)) {
        out.append(text, from, at - from).append(Value);
        from = at + Key.size();
    }
    if (from == 0)
        return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

} // namespace tessivo
