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
    bool rightToLeft = false; // drawn from its end: its pieces go right to left
};

// Splits one line into runs of one script and direction each, in visual order
// from left to right, by the Unicode bidirectional algorithm. A line with a
// right-to-left letter reads right to left. Spaces, digits and punctuation take
// the font of a letter beside them at their level.
std::vector<TextRun> SplitRuns(std::string_view line);

// UTF-8 helpers; malformed bytes decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);

} // namespace tessivo
