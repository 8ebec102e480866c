/*
 * Finds where lines may end and cuts UTF-8 text there. BreakPieces decodes the bytes to
 * codepoints, asks LineBreakOpportunities for one flag per codepoint, and maps the flags back to
 * byte offsets. The flags come from libunibreak's pass over the whole text; libthai then adds word
 * ends inside Thai runs without clearing any flag.
 */
#include "engine/ui/LineBreaks.h"

#include "engine/ui/Utf8.h"

#include <linebreak.h>
#include <mutex>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

namespace tessivo {

namespace {
bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

// The Thai dictionary is loaded the first time Thai text is laid out, and kept.
ThBrk* ThaiBreaker()
{
    static std::once_flag once;
    static ThBrk* breaker = nullptr;
    std::call_once(once, [] { breaker = th_brk_new(nullptr); });
    return breaker;
}

void AddThaiWordEnds(std::u32string_view text, std::vector<bool>& breaks)
{
    for (std::size_t i = 0; i < text.size();) {
        if (!IsThai(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsThai(text[end]))
            ++end;
        // A single character has no inside to break.
        if (end - i > 1) {
            static std::mutex guard; // one breaker, not made for two callers at once
            std::lock_guard lock(guard);
            if (ThBrk* breaker = ThaiBreaker()) {
                std::wstring run(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(end));
                std::vector<int> at(run.size() + 1);
                const int found = th_brk_wc_find_breaks(breaker, run.c_str(), at.data(), at.size());
                // A position is the offset of the character that starts the next word, so the flag
                // goes one before it: run start 4 and position 3 set breaks[6]. The run's own end
                // is left to the Unicode pass.
                for (int k = 0; k < found; ++k)
                    if (at[static_cast<std::size_t>(k)] > 0 && static_cast<std::size_t>(at[static_cast<std::size_t>(k)]) < run.size())
                        breaks[i + static_cast<std::size_t>(at[static_cast<std::size_t>(k)]) - 1] = true;
            }
        }
        i = end;
    }
}
} // namespace

std::vector<bool> LineBreakOpportunities(std::u32string_view text)
{
    static std::once_flag once;
    std::call_once(once, init_linebreak);
    std::vector<bool> breaks(text.size(), false);
    if (text.empty())
        return breaks;
    std::vector<char> marks(text.size());
    static_assert(sizeof(utf32_t) == sizeof(char32_t));
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), nullptr, marks.data());
    for (std::size_t i = 0; i < text.size(); ++i)
        breaks[i] = marks[i] == LINEBREAK_ALLOWBREAK || marks[i] == LINEBREAK_MUSTBREAK;
    AddThaiWordEnds(text, breaks);
    // BreakPieces needs this flag to emit the text after the last other break.
    breaks.back() = true;
    return breaks;
}

std::vector<std::string_view> BreakPieces(std::string_view utf8)
{
    std::u32string codepoints;
    std::vector<std::size_t> ends; // byte offset after each codepoint
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        // A malformed sequence still adds a codepoint, so codepoints and ends stay the same
        // length.
        if (!utf8::Next(utf8, i, cp))
            cp = 0xFFFD;
        codepoints.push_back(cp);
        ends.push_back(i);
    }
    const std::vector<bool> breaks = LineBreakOpportunities(codepoints);
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    // For "ab cd" the flags are set at 2 and 4, where ends holds 3 and 5, giving "ab " and "cd".
    for (std::size_t k = 0; k < codepoints.size(); ++k)
        if (breaks[k]) {
            pieces.push_back(utf8.substr(from, ends[k] - from));
            from = ends[k];
        }
    return pieces;
}

} // namespace tessivo
