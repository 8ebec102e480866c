#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace tessivo {

// A dotted version ("1.9.5"): whole-number components, compared one by one,
// so "2.0" is newer than "1.9.5" and "1.10" newer than "1.9".
namespace Version {

// None for anything else: empty, a letter, an empty component, more than 9 digits in one.
std::optional<std::vector<long>> Parse(std::string_view text);
// Below, at or above 0 as a is older, equal or newer; missing components count as 0.
int Compare(const std::vector<long>& a, const std::vector<long>& b);

} // namespace Version
} // namespace tessivo
