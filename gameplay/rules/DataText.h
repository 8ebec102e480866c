#pragma once

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace tessivo::DataText {

// The rules' data files (data/blocks, data/tutorial) are lines of words, "#"
// starting a comment. Load gives a file's text, or none with the reason.
std::optional<std::string> Load(const std::string& path, std::string* error);

// Calls line(number, keyword, rest) for each line that has a word, until it returns false; false then.
bool EachLine(std::string_view text, const std::function<bool(int, const std::string&, std::istringstream&)>& line);

// "line N: what" into error, when given; false, for a parser to return.
bool Fail(std::string* error, int line, const std::string& what);

} // namespace tessivo::DataText
