/*
 * Turns styled text into sizes and white ARGB surfaces, and caches both. Layout breaks the text
 * into lines, and Pieces cuts each line into stretches of one font, turning to another script's
 * font where the run's own lacks a glyph. Measure adds up the lines; Render draws the same pieces
 * side by side. The TTF_Font pointers belong to FontLibrary, so its Trim runs before the work
 * starts and not while pieces are alive. Finished pictures are shared with the callers, and the
 * cache drops old ones by count and by the memory of those nobody else holds.
 */
#include "platform/text/TextRasterizer.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace tessivo {

namespace {
void FreeSurface(SDL_Surface* surface) { SDL_FreeSurface(surface); }

bool IsBreakAfter(char32_t c) { return c == U' ' || c == 0x200B || c == U'\t'; }

bool IsCjk(char32_t c)
{
    Script s;
    return ScriptOf(c, s) && s == Script::Cjk;
}

// Characters that draw nothing: no font needs a glyph for them.
bool IsInvisible(char32_t c)
{
    return c < 0x20 || c == 0x7F || c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

bool Provides(TTF_Font* font, char32_t c) { return font && TTF_GlyphIsProvided32(font, c); }

constexpr Script kFallbackOrder[] = { Script::Latin, Script::Cjk, Script::Arabic, Script::Devanagari, Script::Thai };
} // namespace

TextRasterizer::TextRasterizer(FontLibrary& fonts, std::size_t capacity, std::size_t aloneBytes)
    : m_fonts(fonts)
    , m_capacity(std::max<std::size_t>(capacity, 1))
    , m_aloneBytes(aloneBytes)
{
}

TextRasterizer::~TextRasterizer() = default;

void TextRasterizer::Clear()
{
    m_entries.clear();
    m_lru.clear();
    m_measured.clear();
    ++m_generation;
}

std::string TextRasterizer::Key(const std::string& text, const TextStyle& style)
{
    // Size 24, bold, width 300, spacing 1.25 and an alignment value of 0 make "24b300|125|0|" plus
    // the text. The text comes last, so a bar inside it cannot pass for a separator. Font families
    // are not in the key: Measure watches Changes() for that, and Clear drops the pictures of old
    // families.
    std::string key = std::to_string(style.size) + (style.bold ? "b" : "r") + std::to_string(style.maxWidth) + "|"
        + std::to_string(static_cast<int>(style.lineSpacing * 100)) + "|" + std::to_string(static_cast<int>(style.align)) + "|";
    return key + text;
}

std::vector<TextRasterizer::Piece> TextRasterizer::Pieces(const std::string& line, int size, bool bold)
{
    std::vector<Piece> pieces;
    for (const auto& run : SplitRuns(line)) {
        TTF_Font* own = m_fonts.Get(run.script, size, bold);
        const std::size_t first = pieces.size();
        for (char32_t c : DecodeUtf8(run.text)) {
            TTF_Font* font = own;
            if (!IsInvisible(c) && !Provides(own, c))
                for (Script other : kFallbackOrder)
                    if (TTF_Font* candidate = m_fonts.Get(other, size, bold); Provides(candidate, c)) {
                        font = candidate;
                        break;
                    }
            if (IsInvisible(c) && pieces.size() > first)
                font = pieces.back().font; // stays with what it sits in
            // A piece never reaches across runs, even when the font is the same, since the run
            // before may have another direction.
            if (pieces.size() == first || pieces.back().font != font)
                pieces.push_back({ {}, font });
            AppendUtf8(pieces.back().text, c);
        }
        // The pieces were cut in logical order, but a right-to-left run starts at its right end:
        // A, B, C must be drawn from left to right as C, B, A.
        if (run.rightToLeft)
            std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(first), pieces.end());
    }
    return pieces;
}

std::string TextRasterizer::MissingGlyphs(const std::string& text, bool bold)
{
    m_fonts.Trim(); // no font is held between calls
    std::u32string missing;
    for (char32_t c : DecodeUtf8(text)) {
        if (IsInvisible(c) || c == U' ' || missing.find(c) != std::u32string::npos)
            continue;
        bool drawn = false;
        for (Script script : kFallbackOrder)
            drawn = drawn || Provides(m_fonts.Get(script, 24, bold), c);
        if (!drawn)
            missing.push_back(c);
    }
    std::string out;
    for (char32_t c : missing)
        AppendUtf8(out, c);
    return out;
}

int TextRasterizer::LineWidth(const std::string& line, const TextStyle& style)
{
    int total = 0;
    for (const auto& piece : Pieces(line, style.size, style.bold)) {
        int w = 0, h = 0;
        if (piece.font && !piece.text.empty() && TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h) == 0)
            total += w;
    }
    return total;
}

void TextRasterizer::LineMetrics(Line& line, const TextStyle& style)
{
    int ascent = 0, descent = 0;
    auto pieces = Pieces(line.text, style.size, style.bold);
    // An empty line has no pieces; the Latin font gives it a height, so blank lines still take up
    // space.
    if (pieces.empty())
        pieces.push_back({ "", m_fonts.Get(Script::Latin, style.size, style.bold) });
    for (const auto& piece : pieces) {
        if (TTF_Font* font = piece.font) {
            ascent = std::max(ascent, TTF_FontAscent(font));
            // SDL_ttf gives the descent as a negative number. Ascent 26 and descent -7 make 33,
            // which a spacing of 1.25 turns into 41.25, rounded to 41.
            descent = std::max(descent, -TTF_FontDescent(font));
        }
    }
    line.ascent = ascent;
    line.height = static_cast<int>(std::lround((ascent + descent) * style.lineSpacing));
    line.width = LineWidth(line.text, style);
}

std::vector<TextRasterizer::Line> TextRasterizer::Layout(const std::string& text, const TextStyle& style)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    // The test is <= so that text ending in a newline yields a last, empty line: an "a" and a
    // newline make two lines.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        if (style.maxWidth <= 0 || LineWidth(paragraph, style) <= style.maxWidth) {
            lines.push_back({ paragraph });
        } else {
            // Greedy wrap at spaces, zero-width spaces and between ideographs.
            const std::u32string cps = DecodeUtf8(paragraph);
            std::string current, word;
            auto flushWord = [&] {
                std::string candidate = current + word;
                // The test on current lets a word wider than the limit stand on a line of its own
                // instead of being split. If six equal characters fit, "aa bb cc" first gathers
                // "aa bb "; adding "cc" would make eight, so "aa bb" is pushed without its space
                // and "cc" starts the next line.
                if (!current.empty() && LineWidth(candidate, style) > style.maxWidth) {
                    while (!current.empty() && current.back() == ' ')
                        current.pop_back();
                    lines.push_back({ current });
                    current = word;
                } else {
                    current = std::move(candidate);
                }
                word.clear();
            };
            for (std::size_t i = 0; i < cps.size(); ++i) {
                AppendUtf8(word, cps[i]);
                // A break is open on both sides of an ideograph, so a Latin word directly before
                // one may part from it.
                const bool cjkBreak = IsCjk(cps[i]) || (i + 1 < cps.size() && IsCjk(cps[i + 1]));
                if (IsBreakAfter(cps[i]) || cjkBreak)
                    flushWord();
            }
            flushWord();
            // The last flush may already have pushed an over-wide word and left current empty;
            // without this test a blank line would follow it.
            if (!current.empty())
                lines.push_back({ current });
        }
        start = end + 1;
    }
    for (auto& line : lines)
        LineMetrics(line, style);
    return lines;
}

TextSize TextRasterizer::Measure(const std::string& text, const TextStyle& style)
{
    TextSize size;
    if (text.empty())
        return size;
    // Sizes depend on the families in use, so a new change count empties the table. It is also
    // emptied whole on reaching 8192 entries, as no order of use is kept for sizes.
    if (m_measuredWith != m_fonts.Changes() || m_measured.size() >= 8192) {
        m_measured.clear();
        m_measuredWith = m_fonts.Changes();
    }
    // The line spacing to the bit, so two spacings never share a size.
    std::string key = Key(text, style);
    key.append(reinterpret_cast<const char*>(&style.lineSpacing), sizeof style.lineSpacing);
    if (auto it = m_measured.find(key); it != m_measured.end())
        return it->second;
    m_fonts.Trim();
    for (const auto& line : Layout(text, style)) {
        size.width = std::max(size.width, line.width);
        size.height += line.height;
        ++size.lines;
    }
    m_measured.emplace(std::move(key), size);
    return size;
}

std::shared_ptr<SDL_Surface> TextRasterizer::Render(const std::string& text, const TextStyle& style)
{
    if (text.empty())
        return nullptr;
    const std::string key = Key(text, style);
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        m_lru.splice(m_lru.begin(), m_lru, it->second.lru);
        return it->second.surface;
    }
    ++m_rasterised;
    m_fonts.Trim();
    const auto lines = Layout(text, style);
    int width = 1, height = 0;
    for (const auto& line : lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        Log::Error("text: cannot make a surface: ", SDL_GetError());
        return nullptr;
    }
    // Empty pixels are white like the letters and differ only in alpha, so scaling or tinting the
    // picture brings in no dark edge.
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    int y = 0;
    for (const auto& line : lines) {
        int x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Right ? width - line.width : (width - line.width) / 2;
        for (const auto& part : Pieces(line.text, style.size, style.bold)) {
            TTF_Font* font = part.font;
            if (!font || part.text.empty())
                continue;
            SDL_Surface* piece = TTF_RenderUTF8_Blended(font, part.text.c_str(), SDL_Color { 255, 255, 255, 255 });
            if (!piece)
                continue;
            // Runs sit side by side on one baseline; copy, do not blend, so edges keep their coverage.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            // A line ascent of 30 and a font ascent of 24 put the piece 6 pixels lower, onto the
            // common baseline. The blit may write a clipped size into at, which is why x moves on
            // by piece->w.
            SDL_Rect at { x, y + line.ascent - TTF_FontAscent(font), piece->w, piece->h };
            SDL_BlitSurface(piece, nullptr, target, &at);
            x += piece->w;
            SDL_FreeSurface(piece);
        }
        y += line.height;
    }
    std::shared_ptr<SDL_Surface> surface(target, FreeSurface);
    // Trimming comes before the insertion, so the new picture cannot be evicted by its own
    // arrival. The key then goes into the list first, because the entry stores its iterator.
    Trim(std::size_t(target->pitch) * std::size_t(target->h));
    m_lru.push_front(key);
    m_entries[key] = { surface, m_lru.begin() };
    return surface;
}

// Makes room for a picture of `coming` bytes. A counting label makes a new picture
// every frame: once the renderer lets go of them, only the latest few are worth
// their memory.
void TextRasterizer::Trim(std::size_t coming)
{
    while (!m_entries.empty() && m_entries.size() + 1 > m_capacity) {
        m_entries.erase(m_lru.back());
        m_lru.pop_back();
    }
    std::size_t alone = coming;
    // Goes from newest to oldest and counts only pictures the cache alone holds. With a limit of
    // 1000 bytes, 400 coming and unheld ones of 300, 400 and 200, the first makes 700 and stays,
    // and the second makes 1100 and goes. The total is not lowered again, so the third goes as
    // well.
    for (auto it = m_lru.begin(); it != m_lru.end();) {
        const auto entry = m_entries.find(*it);
        const SDL_Surface* s = entry->second.surface.get();
        if (entry->second.surface.use_count() == 1) {
            alone += std::size_t(s->pitch) * std::size_t(s->h);
            if (alone > m_aloneBytes) {
                m_entries.erase(entry);
                it = m_lru.erase(it);
                continue;
            }
        }
        ++it;
    }
}

} // namespace tessivo
