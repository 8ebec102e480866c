/*
 * Reduces raw text to a storable nickname: Decode splits it into valid characters, and Clean drops
 * the control ones, trims and shortens. Counting happens on decoded characters, so a cut never
 * splits one.
 */
#include "profile/NickName.h"

#include <vector>

namespace tessivo::NickName {

namespace {

// One decoded character with its bytes; invalid sequences decode to nothing.
struct Character {
    char32_t code;
    // Points into the caller's text, which must outlive the decoded list.
    std::string_view bytes;
};

std::vector<Character> Decode(std::string_view text)
{
    std::vector<Character> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0xC3 starts two bytes, while a lone
        // continuation byte gives 0.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            ++i; // a stray or cut-off byte
            continue;
        }
        // Keeps only the lead's payload bits. For 0xC3 0xA9 that is 3, and the loop then makes (3
        // << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not characters.
        static constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (!valid || code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            // Skips a single byte, not the whole length, so a valid character starting inside the
            // broken sequence is still found.
            ++i;
            continue;
        }
        out.push_back({ code, text.substr(i, length) });
        i += length;
    }
    return out;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool IsSpace(char32_t c)
{
    return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F
        || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

} // namespace

std::string Clean(std::string_view text)
{
    std::vector<Character> kept;
    for (const Character& c : Decode(text))
        if (!IsControl(c.code))
            kept.push_back(c);
    std::size_t begin = 0, end = kept.size();
    while (begin < end && IsSpace(kept[begin].code))
        ++begin;
    // The limit comes after the leading trim and before the trailing one, so a space left at the
    // cut is removed too.
    end = std::min(end, begin + MaxLength);
    while (end > begin && IsSpace(kept[end - 1].code))
        --end;
    std::string out;
    for (std::size_t i = begin; i < end; ++i)
        out += kept[i].bytes;
    return out;
}

} // namespace tessivo::NickName
