#pragma once

#include <string>
#include <string_view>

namespace tessivo {

// A nickname as it may be stored, shown to others and sent to the cloud:
// valid UTF-8 without control characters, no white space at either end, and
// at most MaxLength characters. Empty when nothing of the text is left.
namespace NickName {

constexpr std::size_t MaxLength = 20; // characters (code points), not bytes

std::string Clean(std::string_view text);

} // namespace NickName

} // namespace tessivo
