#pragma once

#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace tessivo {

// What a player would call broken in a laid-out label, as short phrases: lines
// wider than the box ("too wide"), more lines than the box holds ("too tall"; a
// single line may stand a little taller, the font's line gap), a word cut
// between two lines ("splits a word") and a size under the floor ("below the
// floor"). Empty when the label looks right.
std::vector<std::string> TextFitFaults(const std::string& text, const std::vector<TextLine>& lines, Rect box, int size);
std::vector<std::string> TextFitFaults(const Text& text);

} // namespace tessivo
