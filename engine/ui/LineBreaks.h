#pragma once

#include <string_view>
#include <vector>

namespace tessivo {

// Where a line may end, by the Unicode line-breaking rules and, inside Thai
// (written without spaces), at the dictionary's word ends: entry i is true when
// a line may end after codepoint i. The last codepoint always may.
std::vector<bool> LineBreakOpportunities(std::u32string_view text);

// The text cut at those places: UTF-8 pieces that keep their trailing spaces,
// so joining them gives the text back. Malformed bytes stay with their piece.
std::vector<std::string_view> BreakPieces(std::string_view utf8);

} // namespace tessivo
