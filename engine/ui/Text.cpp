/*
 * Lays out a text inside its rect and caches the result. Lines() and ResolvedFontSize() both call
 * Layout, which does the work only when the rect's size has a new key. LayoutAt breaks the text at
 * one font size, Ellipsised cuts it to a single line, and Layout picks between them and then
 * places the boxes by alignment. Widths and heights come from the TextMeasurer held by the
 * Locator, so one must be registered before any of this runs.
 */
#include "engine/ui/Text.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LineBreaks.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tessivo {

namespace {
// Packs the exact bits of both floats, so even the smallest change of width or height gives
// another key.
std::uint64_t KeyOf(Vec2 size)
{
    std::uint32_t w, h;
    std::memcpy(&w, &size.x, 4);
    std::memcpy(&h, &size.y, 4);
    return ((std::uint64_t(w) << 32) | h) ^ 0x9e3779b97f4a7c15ull;
}

void TrimRight(std::string& s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

std::string TrimmedRight(std::string s)
{
    TrimRight(s);
    return s;
}

// Thai vowels and tone marks, Devanagari signs, Arabic vowels and other combining marks: they stay with the
// letter before them when a name is cut.
bool IsMark(char32_t c)
{
    auto in = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
    return in(0x0300, 0x036F) || in(0x064B, 0x065F) || c == 0x0670 || in(0x0900, 0x0903) || in(0x093A, 0x094F)
        || in(0x0951, 0x0957) || in(0x0962, 0x0963) || c == 0x0E31 || in(0x0E34, 0x0E3A) || in(0x0E47, 0x0E4E) || in(0x200C, 0x200D);
}
} // namespace

void Text::SetText(std::string text)
{
    if (text != m_text) {
        m_text = std::move(text);
        Changed();
    }
}

std::vector<TextLine> Text::LayoutAt(int size, float width, bool wrap) const
{
    TextMeasurer& m = Locator::Get<TextMeasurer>();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With <= an empty text still gives one empty line, and so does the end of a text after its
    // last newline: "a\n" makes "a" and "".
    while (start <= m_text.size()) {
        std::size_t end = m_text.find('\n', start);
        const std::string_view para = std::string_view(m_text).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!wrap || width <= 0) {
            lines.emplace_back(para);
        } else {
            // Greedy over the pieces between break opportunities: a word is never cut, so one wider than the
            // whole line stands past its edge (and the fit check says so).
            std::string line;
            for (std::string_view piece : BreakPieces(para)) {
                std::string candidate = line + std::string(piece);
                // Measured without trailing spaces, so a space after the last word cannot push
                // that word to the next line. The first piece of a line is taken unmeasured, which
                // keeps the loop from adding empty lines.
                if (!line.empty() && m.Width(TrimmedRight(candidate), m_font, size) > width) {
                    lines.push_back(TrimmedRight(std::move(line)));
                    candidate = std::string(piece);
                }
                line = std::move(candidate);
            }
            lines.push_back(TrimmedRight(std::move(line)));
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }

    const float lineHeight = m.LineHeight(m_font, size) * m_lineSpacing;
    std::vector<TextLine> out;
    out.reserve(lines.size());
    for (auto& text : lines) {
        TextLine line;
        // Only the size is known here; Layout sets the position afterwards.
        line.box = { 0, 0, m.Width(text, m_font, size), lineHeight };
        line.text = std::move(text);
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<TextLine> Text::Ellipsised(int size, float width) const
{
    TextMeasurer& m = Locator::Get<TextMeasurer>();
    std::string text = m_text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    static const std::string ellipsis = "\u2026";
    if (m.Width(text, m_font, size) > width) {
        std::vector<std::size_t> starts; // where each codepoint that may end the cut begins
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t from = i;
            char32_t cp = 0;
            // Moves i past the codepoint, which is what advances the loop.
            utf8::Next(text, i, cp);
            if (!IsMark(cp))
                starts.push_back(from);
        }
        std::string cut;
        // Tries the longest cut first and stops at index 1, so one letter stays even if it is too
        // wide. "Anna" is tried as "Ann…", "An…" and "A…". With a single start the loop does not
        // run and the ellipsis stands alone.
        for (std::size_t k = starts.size(); k-- > 1;) {
            cut = TrimmedRight(text.substr(0, starts[k])) + ellipsis;
            if (m.Width(cut, m_font, size) <= width)
                break;
        }
        text = cut.empty() ? ellipsis : cut;
    }
    TextLine line;
    line.box = { 0, 0, m.Width(text, m_font, size), m.LineHeight(m_font, size) * m_lineSpacing };
    line.text = std::move(text);
    return { std::move(line) };
}

void Text::Layout() const
{
    const tessivo::Rect rect = Rect().GetRect();
    const std::uint64_t key = KeyOf(rect.Size());
    if (key == m_layoutKey)
        return;
    m_layoutKey = key;

    const auto fits = [&](const std::vector<TextLine>& lines) {
        float height = 0, width = 0;
        for (auto& l : lines) {
            height += l.box.height;
            width = std::max(width, l.box.width);
        }
        // The small tolerance keeps rounding in the sums from rejecting a text that fits exactly.
        return height <= rect.height + 0.01f && width <= rect.width + 0.01f;
    };
    // The largest size in [lo, hi] whose layout fits; sizes grow the layout, so a binary search finds it.
    const auto largest = [&](int lo, int hi, bool wrap, int& size, std::vector<TextLine>& lines) {
        bool found = false;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            auto candidate = LayoutAt(mid, rect.width, wrap);
            if (fits(candidate)) {
                size = mid;
                lines = std::move(candidate);
                found = true;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return found;
    };

    int size = m_fontSize;
    std::vector<TextLine> lines;
    if (m_bestFit && m_maxSize >= m_minSize) {
        // Shrink on one line down to the floor, then wrap, then (for names and other values the player
        // brings) cut with an ellipsis. A box tall enough for two lines is a paragraph: it wraps at once.
        const int hi = std::max(1, m_maxSize);
        // Capped at hi, so a maximum below the floor leaves one size to try rather than an empty
        // range.
        const int lo = std::min(std::max(m_minSize, kFloorSize), hi);
        TextMeasurer& m = Locator::Get<TextMeasurer>();
        // Judged at the largest size: with a line height of 48 and a spacing of 1, a box 96 high
        // counts as a paragraph.
        const bool paragraph = m_wrap && rect.height >= 2 * m.LineHeight(m_font, hi) * m_lineSpacing;
        // The order matters: a single line is tried over the whole range before wrapping, so a
        // smaller size on one line is preferred to a larger one on two.
        if (!(!paragraph && largest(lo, hi, false, size, lines)) && !(m_wrap && largest(lo, hi, true, size, lines))) {
            size = lo;
            lines = m_ellipsis ? Ellipsised(lo, rect.width) : LayoutAt(lo, rect.width, m_wrap);
        }
    } else {
        lines = LayoutAt(size, rect.width, m_wrap);
        if (m_ellipsis && !fits(lines))
            lines = Ellipsised(size, rect.width);
    }

    float total = 0;
    for (auto& l : lines)
        total += l.box.height;
    // The alignment's number is read as a cell of a 3 by 3 grid, row by row: 5 gives column 2 and
    // row 1, the middle right.
    const int column = int(m_alignment) % 3;
    const int row = int(m_alignment) / 3;
    // Here y grows upwards. In a rect at y 0 with height 100 and lines of 40 in total, the top is
    // 100, 70 or 40 for the upper, middle and lower rows.
    const float top = rect.y + rect.height - (row == 0 ? 0 : row == 1 ? (rect.height - total) / 2 : rect.height - total);
    float y = top;
    for (auto& l : lines) {
        // Subtracted first, because a box's y is its bottom edge.
        y -= l.box.height;
        const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - l.box.width) / 2 : rect.x + rect.width - l.box.width;
        l.box.x = x;
        l.box.y = y;
    }
    m_resolvedSize = size;
    m_lines = std::move(lines);
}

int Text::ResolvedFontSize() const
{
    Layout();
    return m_resolvedSize;
}

const std::vector<TextLine>& Text::Lines() const
{
    Layout();
    return m_lines;
}

// Uses the set font size, not the best-fit one, and leaves the cached layout alone. The width is
// that of the unwrapped text, while the height assumes wrapping at the rect's present width, or no
// wrapping if that width is 0.
Vec2 Text::PreferredSize() const
{
    float width = 0;
    for (auto& l : LayoutAt(m_fontSize, 0, false))
        width = std::max(width, l.box.width);
    float height = 0;
    const float w = Rect().GetRect().width;
    for (auto& l : LayoutAt(m_fontSize, w, m_wrap && w > 0))
        height += l.box.height;
    return { width, height };
}

// The order must match the grid that Layout reads from the alignment's number.
const std::vector<std::string>& TextAnchorNames()
{
    static const std::vector<std::string> names { "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight" };
    return names;
}

const PropertyTable& Text::Properties()
{
    using P = PropertyOf<Text>;
    // The setters of minSize and maxSize each pass the other bound back unchanged, because
    // SetBestFitRange takes both.
    static const PropertyTable table = Inherit(Graphic::Properties(), {
        P::Value("text", &Text::GetText, &Text::SetText),
        P::Value("font", &Text::Font, &Text::SetFont),
        P::Value("fontSize", &Text::FontSize, &Text::SetFontSize),
        P::Choice("alignment", &Text::Alignment, &Text::SetAlignment, TextAnchorNames()),
        P::Value("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing),
        P::Value("outlineColor", &Text::OutlineColor, &Text::SetOutlineColor),
        P::Value("outlineWidth", &Text::OutlineWidth, &Text::SetOutlineWidth),
        P::Value("shadowColor", &Text::ShadowColor, &Text::SetShadowColor),
        P::Value("shadowOffset", &Text::ShadowOffset, &Text::SetShadowOffset),
        P::Value("wrap", &Text::Wrap, &Text::SetWrap),
        P::Value("bestFit", &Text::BestFit, &Text::SetBestFit),
        P::Value("minSize", &Text::MinSize, [](Text& t, int size) { t.SetBestFitRange(size, t.MaxSize()); }),
        P::Value("maxSize", &Text::MaxSize, [](Text& t, int size) { t.SetBestFitRange(t.MinSize(), size); }),
        P::Value("ellipsis", &Text::Ellipsis, &Text::SetEllipsis),
    });
    return table;
}

} // namespace tessivo
