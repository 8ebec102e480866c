#include "engine/ui/Text.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tessivo {

namespace {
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

// Characters a line must not start with: combining marks (Thai vowels and tone
// marks, Devanagari signs, Arabic vowels) and the closing punctuation and small
// kana of Chinese and Japanese. A break before one waits a character.
bool NoLineStart(char32_t c)
{
    auto in = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
    if (in(0x0300, 0x036F) || in(0x064B, 0x065F) || c == 0x0670 || in(0x0900, 0x0903) || in(0x093A, 0x094F)
        || in(0x0951, 0x0957) || in(0x0962, 0x0963) || c == 0x0E31 || in(0x0E34, 0x0E3A) || in(0x0E47, 0x0E4E))
        return true;
    static constexpr std::u32string_view closing = U"、。，．：；！？）」』】〉》〕ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…";
    return closing.find(c) != std::u32string_view::npos || (c < 0x80 && std::strchr(".,:;!?)]}%", static_cast<int>(c)) && c != 0);
}

std::string TrimLeft(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.substr(i);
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
    while (start <= m_text.size()) {
        std::size_t end = m_text.find('\n', start);
        const std::string para = m_text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!wrap || width <= 0) {
            lines.push_back(para);
        } else {
            // Greedy: break after the last space or wide character that still fits,
            // or inside a word that is wider than the whole line.
            std::string line;
            std::size_t lastBreak = std::string::npos, priorBreak = std::string::npos;
            for (std::size_t i = 0; i < para.size();) {
                const std::size_t from = i;
                char32_t cp = 0;
                utf8::Next(para, i, cp);
                const std::string ch = para.substr(from, i - from);
                const bool noStart = NoLineStart(cp);
                if (noStart && lastBreak == line.size()) { // the break just before it is no break
                    lastBreak = priorBreak;
                    priorBreak = std::string::npos;
                }
                // A character that may not start a line takes the word before it along when it would
                // stand past the edge; only with no earlier break does it stay where it is.
                const bool canBreak = !noStart || (lastBreak != std::string::npos && lastBreak > 0 && lastBreak < line.size());
                if (!line.empty() && cp != ' ' && canBreak && m.Width(line + ch, m_font, size) > width) {
                    if (lastBreak != std::string::npos && lastBreak > 0 && lastBreak < line.size()) {
                        std::string head = line.substr(0, lastBreak);
                        TrimRight(head);
                        lines.push_back(head);
                        line = TrimLeft(line.substr(lastBreak));
                    } else {
                        TrimRight(line);
                        lines.push_back(line);
                        line.clear();
                    }
                    lastBreak = priorBreak = std::string::npos;
                }
                if (line.empty() && cp == ' ' && !lines.empty())
                    continue; // no leading space on a wrapped line
                line += ch;
                if (cp == ' ' || cp == 0x200B || utf8::IsWide(cp)) { // spaces, zero-width spaces (Thai) and ideographs
                    priorBreak = lastBreak;
                    lastBreak = line.size();
                }
            }
            TrimRight(line);
            lines.push_back(line);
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
        line.box = { 0, 0, m.Width(text, m_font, size), lineHeight };
        line.text = std::move(text);
        out.push_back(std::move(line));
    }
    return out;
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
        // Wrapped lines can still run over: closing punctuation stays on its line.
        return height <= rect.height + 0.01f && width <= rect.width + 0.01f;
    };

    int size = m_fontSize;
    std::vector<TextLine> lines;
    if (m_bestFit && m_maxSize >= m_minSize) {
        int lo = std::max(1, m_minSize), hi = std::max(lo, m_maxSize);
        size = lo;
        lines = LayoutAt(lo, rect.width, m_wrap);
        // Wrapped height grows with size, so the largest fitting size is a binary search away.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            auto candidate = LayoutAt(mid, rect.width, m_wrap);
            if (fits(candidate)) {
                size = mid;
                lines = std::move(candidate);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    } else {
        lines = LayoutAt(size, rect.width, m_wrap);
    }

    float total = 0;
    for (auto& l : lines)
        total += l.box.height;
    const int column = int(m_alignment) % 3;
    const int row = int(m_alignment) / 3;
    const float top = rect.y + rect.height - (row == 0 ? 0 : row == 1 ? (rect.height - total) / 2 : rect.height - total);
    float y = top;
    for (auto& l : lines) {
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

const std::vector<std::string>& TextAnchorNames()
{
    static const std::vector<std::string> names { "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight" };
    return names;
}

const PropertyTable& Text::Properties()
{
    using P = PropertyOf<Text>;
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
    });
    return table;
}

} // namespace tessivo
