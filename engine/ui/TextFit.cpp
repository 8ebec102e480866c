/*
 * Checks a label that is already laid out and gives back one phrase for each kind of fault found.
 * The Text overload gathers the label's string, lines, rect and resolved size and passes them to
 * the other overload. That one compares sizes and has SplitsAWord match the lines back onto the
 * source text.
 */
#include "engine/ui/TextFit.h"

#include "engine/ui/LineBreaks.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace tessivo {

namespace {
std::u32string Decode(std::string_view s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        // Next moves i on by one byte even when it fails, so the loop ends and each broken byte
        // becomes one replacement character.
        if (!utf8::Next(s, i, cp))
            cp = 0xFFFD;
        out.push_back(cp);
    }
    return out;
}

// Whether a line ends where the text may not break. Lines that are not the text's own (an ellipsis) are not
// judged.
bool SplitsAWord(const std::string& text, const std::vector<TextLine>& lines)
{
    const std::u32string all = Decode(text);
    const std::vector<bool> breaks = LineBreakOpportunities(all);
    std::size_t at = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Steps over the blanks between two lines, so that the next line is compared from its
        // first visible character.
        while (at < all.size() && (all[at] == U' ' || all[at] == U'\n'))
            ++at;
        const std::u32string line = Decode(lines[k].text);
        if (all.compare(at, line.size(), line) != 0)
            return false;
        at += line.size();
        if (k + 1 == lines.size() || at == 0 || at >= all.size() || all[at] == U' ' || all[at] == U'\n')
            continue;
        // The entry asked for is the line's last character: with "hello" cut into "hel" and "lo",
        // at is 3 and breaks[2] decides.
        if (!breaks[at - 1])
            return true;
    }
    return false;
}
} // namespace

std::vector<std::string> TextFitFaults(const std::string& text, const std::vector<TextLine>& lines, Rect box, int size)
{
    std::vector<std::string> faults;
    float width = 0, height = 0;
    for (const TextLine& line : lines) {
        width = std::max(width, line.box.width);
        height += line.box.height;
    }
    // Half a unit of slack keeps rounding in the measured widths from counting as a fault.
    if (width > box.width + 0.5f)
        faults.push_back("too wide");
    if (lines.size() > 1 && height > box.height + 0.5f)
        faults.push_back("too tall");
    if (SplitsAWord(text, lines))
        faults.push_back("splits a word");
    if (size < Text::kFloorSize)
        faults.push_back("below the floor");
    return faults;
}

std::vector<std::string> TextFitFaults(const Text& text)
{
    return TextFitFaults(text.GetText(), text.Lines(), text.Rect().GetRect(), text.ResolvedFontSize());
}

} // namespace tessivo
