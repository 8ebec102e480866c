#pragma once

#include "platform/text/FontLibrary.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace tessivo {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int size = 24;
    bool bold = false;
    int maxWidth = 0; // pixels; 0: no wrapping
    float lineSpacing = 1.0f;
    TextAlign align = TextAlign::Center; // of the lines against each other

    bool operator==(const TextStyle&) const = default;
};

struct TextSize {
    int width = 0;
    int height = 0;
    int lines = 0;
};

// Lays out and rasterises text: one font per script run, runs in visual order,
// words wrapped to a width. Pictures are white coverage (tinted when drawn) and
// cached, so a label that does not change is drawn from the cache: up to `capacity`
// of them, of which those nobody else holds (the renderer keeps what it draws) take up
// at most `aloneBytes`, the most recently asked for kept.
class TextRasterizer {
public:
    explicit TextRasterizer(FontLibrary& fonts, std::size_t capacity = 512, std::size_t aloneBytes = std::size_t(-1));
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    TextSize Measure(const std::string& text, const TextStyle& style);

    // The characters of the text that no font of ours can draw, each once, in
    // order (spaces, controls and invisible marks never count).
    std::string MissingGlyphs(const std::string& text, bool bold);

    // Owned by the cache; stays valid while the caller holds it. Null for empty text.
    std::shared_ptr<SDL_Surface> Render(const std::string& text, const TextStyle& style);

    std::size_t CachedCount() const { return m_entries.size(); }
    std::uint64_t Rasterised() const { return m_rasterised; } // cache misses so far
    // Drops every picture, as when the fonts change; Generation() counts the clears,
    // so whoever keeps copies of the pictures knows they are stale.
    void Clear();
    std::uint64_t Generation() const { return m_generation; }

    FontLibrary& Fonts() { return m_fonts; }

private:
    struct Line {
        std::string text;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    // A line in pieces of one font each, in visual order: each script's run in
    // its font, with the characters that font lacks (digits and punctuation in
    // Thai, say) in the first other font that has them.
    struct Piece {
        std::string text;
        TTF_Font* font = nullptr;
    };
    std::vector<Piece> Pieces(const std::string& line, int size, bool bold);
    std::vector<Line> Layout(const std::string& text, const TextStyle& style);
    int LineWidth(const std::string& line, const TextStyle& style);
    void LineMetrics(Line& line, const TextStyle& style);
    static std::string Key(const std::string& text, const TextStyle& style);
    void Trim(std::size_t coming);

    FontLibrary& m_fonts;
    std::size_t m_capacity;
    std::size_t m_aloneBytes;
    std::list<std::string> m_lru; // front: most recent
    struct Entry {
        std::shared_ptr<SDL_Surface> surface;
        std::list<std::string>::iterator lru;
    };
    std::unordered_map<std::string, Entry> m_entries;
    // Sizes measured, by text and style: a label's layout measures the same words at many sizes, again
    // whenever its box changes. Dropped whole when full or when the fonts change.
    std::unordered_map<std::string, TextSize> m_measured;
    std::uint64_t m_measuredWith = 0; // the fonts' Changes() they were measured with
    std::uint64_t m_rasterised = 0;
    std::uint64_t m_generation = 0;
};

} // namespace tessivo
