/*
 * Decodes UTF-8 one character at a time and tells which characters are wide. Next reads the length
 * from the lead byte, gathers the continuation bytes and refuses values that are not allowed. The
 * caller must keep i inside the string, and cp is left untouched on failure.
 */
#include "engine/ui/Utf8.h"

namespace tessivo::utf8 {

bool Next(std::string_view s, std::size_t& i, char32_t& cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        cp = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        ++i;
        return false;
    }
    // The last byte needed is at i + extra, so a sequence cut off by the end of the string fails
    // here before anything past it is read.
    if (i + extra >= s.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC starts with 0x2, becomes 0x82 and then
        // 0x20AC, the euro sign.
        value = (value << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = { 0, 0x80, 0x800, 0x10000 };
    // kMin is indexed by the number of extra bytes and catches overlong forms: C0 80 gives 0,
    // which is below 0x80.
    if (value < kMin[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return false;
    }
    cp = value;
    i += extra + 1;
    return true;
}

bool IsWide(char32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3)
        || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60)
        || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

} // namespace tessivo::utf8
