/*
 * Sorts text by writing system and cuts a line into runs that one font and one direction can draw.
 * SplitRuns decodes the UTF-8, has FriBidi give each codepoint an embedding level, asks ScriptOf
 * for its script and lends neutral characters a neighbour's. It then joins neighbours of equal
 * script and level into runs and puts the runs in display order. Nothing is kept between calls.
 */
#include "platform/text/Script.h"

#include <algorithm>
#include <fribidi.h>
#include <optional>

namespace tessivo {

const char* ScriptTag(Script script)
{
    switch (script) {
    case Script::Latin: return "Latn";
    case Script::Arabic: return "Arab";
    case Script::Devanagari: return "Deva";
    case Script::Thai: return "Thai";
    case Script::Cjk: return "Hani";
    }
    return "Latn";
}

const char* ScriptName(Script script)
{
    switch (script) {
    case Script::Latin: return "Latin";
    case Script::Arabic: return "Arabic";
    case Script::Devanagari: return "Devanagari";
    case Script::Thai: return "Thai";
    case Script::Cjk: return "CJK";
    }
    return "Latin";
}

bool IsRightToLeft(Script script) { return script == Script::Arabic; }

bool ScriptOf(char32_t c, Script& script)
{
    auto in = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
    if (in(0x0600, 0x06FF) || in(0x0750, 0x077F) || in(0x08A0, 0x08FF) || in(0xFB50, 0xFDFF) || in(0xFE70, 0xFEFF)) {
        // Arabic digits and punctuation inside the block still shape with the letters.
        script = Script::Arabic;
        return true;
    }
    if (in(0x0900, 0x097F) || in(0xA8E0, 0xA8FF)) {
        script = Script::Devanagari;
        return true;
    }
    if (in(0x0E00, 0x0E7F)) {
        script = Script::Thai;
        return true;
    }
    if (in(0x1100, 0x11FF) || in(0x3040, 0x30FF) || in(0x3100, 0x31FF) || in(0x3400, 0x4DBF) || in(0x4E00, 0x9FFF)
        || in(0xAC00, 0xD7AF) || in(0xF900, 0xFAFF) || in(0x20000, 0x2FA1F)) {
        script = Script::Cjk;
        return true;
    }
    // Ideographic punctuation and full-width forms: only the CJK font has them.
    if (in(0x3000, 0x303F) || in(0xFF00, 0xFFEF)) {
        script = Script::Cjk;
        return true;
    }
    // Greek and Cyrillic (0x370 to 0x52F) count as Latin too, and 0x1E00 to 0x1FFF holds both
    // Latin and Greek additions. ASCII digits fall in no range and so give false.
    if (in(0x41, 0x5A) || in(0x61, 0x7A) || in(0xC0, 0x24F) || in(0x370, 0x52F) || in(0x1E00, 0x1FFF)) {
        script = Script::Latin;
        return true;
    }
    return false;
}

std::vector<TextRun> SplitRuns(std::string_view line)
{
    std::vector<TextRun> runs;
    const std::u32string codepoints = DecodeUtf8(line);
    if (codepoints.empty())
        return runs;
    const auto n = static_cast<FriBidiStrIndex>(codepoints.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(codepoints.data());
    std::vector<FriBidiCharType> types(codepoints.size());
    std::vector<FriBidiBracketType> brackets(codepoints.size());
    std::vector<FriBidiLevel> levels(codepoints.size());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    // Only the Arabic table writes right to left, and a wrapped line of it may begin with a Latin word: any
    // right-to-left letter makes the line read right to left.
    const bool rtl = std::any_of(types.begin(), types.end(), [](FriBidiCharType t) { return FRIBIDI_IS_RTL(t) && FRIBIDI_IS_LETTER(t); });
    FriBidiParType direction = rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // FriBidi returns 0 on failure; every character then gets the paragraph's own level, 1 or 0,
    // so the line still comes out as runs in one direction.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()))
        std::fill(levels.begin(), levels.end(), FriBidiLevel(rtl ? 1 : 0));

    // Each character's font script: its own, or for spaces, digits and marks the script of a letter beside it
    // at the same level (before it, else after it), else the direction's usual one.
    std::vector<Script> scripts(codepoints.size());
    std::vector<bool> strong(codepoints.size());
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        Script script;
        strong[i] = ScriptOf(codepoints[i], script);
        scripts[i] = script;
    }
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        if (strong[i])
            continue;
        std::optional<Script> found;
        // Only characters with a script of their own can lend it, and the search stops where the
        // level changes. A space between a Thai and a Latin word at one level takes Thai, as the
        // earlier letter wins.
        for (std::size_t k = i; k-- > 0 && levels[k] == levels[i] && !found;)
            if (strong[k])
                found = scripts[k];
        for (std::size_t k = i + 1; k < codepoints.size() && levels[k] == levels[i] && !found; ++k)
            if (strong[k])
                found = scripts[k];
        // Digits read left to right even inside right-to-left text, so they take the Latin font.
        const bool even = levels[i] % 2 == 0;
        // At an odd level any neighbour's script will do, with Arabic when there is none; at an
        // even level an Arabic neighbour is passed over for Latin. Among Arabic letters at level
        // 1, the number 25 sits at level 2 with no letter beside it at that level, so it gets
        // Latin.
        scripts[i] = found && (even ? !IsRightToLeft(*found) : true) ? *found : even ? Script::Latin : Script::Arabic;
    }

    // Kept in step with runs, through the reversals too: a TextRun knows only whether its level is
    // odd, while the reordering needs the number.
    std::vector<FriBidiLevel> runLevels;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        if (runs.empty() || scripts[i] != runs.back().script || levels[i] != runLevels.back()) {
            runs.push_back({ {}, scripts[i], levels[i] % 2 == 1 });
            runLevels.push_back(levels[i]);
        }
        AppendUtf8(runs.back().text, codepoints[i]);
    }
    // From the highest level down to the lowest odd one, every stretch at that level or above turns round.
    const FriBidiLevel highest = *std::max_element(runLevels.begin(), runLevels.end());
    // Stays above highest when no level is odd, so the loop below does nothing and a purely
    // left-to-right line keeps its order.
    FriBidiLevel lowestOdd = highest + 1;
    for (FriBidiLevel l : runLevels)
        if (l % 2 == 1)
            lowestOdd = std::min(lowestOdd, l);
    // Take runs A, B, C at levels 1, 2, 2. At level 2 the last two swap, giving A, C, B; at level
    // 1 all turn round, giving B, C, A. A stands rightmost, while B and C still read left to
    // right.
    for (FriBidiLevel level = highest; level >= lowestOdd && level > 0; --level)
        for (std::size_t i = 0; i < runs.size();) {
            if (runLevels[i] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < runs.size() && runLevels[end] >= level)
                ++end;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(end));
            std::reverse(runLevels.begin() + static_cast<std::ptrdiff_t>(i), runLevels.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    return runs;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The leading bits give the sequence length; 0 marks a stray continuation byte or an
        // impossible lead byte. A sequence cut off by the end of the text is refused as well, so
        // the loop below stays inside it.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char cont = static_cast<unsigned char>(text[i + k]);
            if ((cont >> 6) != 2) {
                ok = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        // Steps over one byte only, so the byte that broke the sequence is read afresh: E2 82 41
        // gives two U+FFFD and then the letter A.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

// The lead byte carries the length and the top bits, each later byte six more: U+20AC takes the
// third branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace tessivo
