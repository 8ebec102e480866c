#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// The writing systems we pick a font for. Our fonts have no fallback between
// them, so every run of text must go to the font that covers its script.
enum class Script { Latin, Arabic, Devanagari, Thai, Cjk };

const char* ScriptTag(Script script); // the shaping engine's four-letter tag, e.g. "Arab"
const char* ScriptName(Script script); // "Latin", "Arabic", ... (font config keys)
bool IsRightToLeft(Script script);

// One codepoint's script; false when it belongs to none (spaces, digits, punctuation).
bool ScriptOf(char32_t codepoint, Script& script);

struct TextRun {
    std::string text; // UTF-8, in logical order
    Script script;
};

// Splits one line into runs of one script each, in visual order from left to
// right. A line whose first strong letter is right-to-left reads right to left,
// so its runs are reversed; neutral characters join the run before them. This is
// no full bidirectional algorithm, but covers the texts a game shows.
std::vector<TextRun> SplitRuns(std::string_view line);

// UTF-8 helpers; malformed bytes decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);

} // namespace tessivo
