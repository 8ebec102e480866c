#pragma once

#include <cstddef>
#include <string_view>

namespace tessivo::utf8 {

// Decodes the character at i and moves i past it. Broken sequences (bad lead
// or continuation bytes, overlong forms, surrogates, beyond U+10FFFF) return
// false and move i by one byte.
bool Next(std::string_view s, std::size_t& i, char32_t& cp);

// East Asian wide characters: they break lines anywhere and measure a full em.
bool IsWide(char32_t cp);

} // namespace tessivo::utf8
