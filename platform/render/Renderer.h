#pragma once

#include "platform/render/ArtLibrary.h"
#include "platform/render/RenderItem.h"
#include "platform/render/WorkerPool.h"
#include "platform/text/TextRasterizer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tessivo {

// Draws render items into a software surface. The window and headless runs both
// render here (the window only shows the finished surface), so they give the
// same pixels, and screenshots need no read-back.
class Renderer {
public:
    // Whole pixels: x0, y0 inside, x1, y1 just outside.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        long Area() const { return Empty() ? 0 : long(x1 - x0) * (y1 - y0); }
        bool operator==(const PixelRect&) const = default;
        bool Overlaps(const PixelRect& o) const { return x1 > o.x0 && x0 < o.x1 && y1 > o.y0 && y0 < o.y1; }
    };

    Renderer(int width, int height, ArtLibrary& art, TextRasterizer& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Ok() const { return m_renderer != nullptr; }
    // Drops pixels given to DrawInto: they were of the old size.
    void Resize(int width, int height);
    // From the next frame on, draws into these pixels (rows of Width() ARGB8888 pixels, pitch bytes apart,
    // Height() of them), which stay the caller's, as a window's own picture does: the frame is then not held
    // twice. The next frame is drawn whole. Null: back into a frame of its own.
    void DrawInto(void* pixels, int pitch);
    const void* DrawnInto() const { return m_given; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Draws the items. Only what changed since the last call is drawn again:
    // the pixels under items that appeared, went or changed; the rest of the
    // frame is kept.
    void Render(const std::vector<RenderItem>& items, Color background);
    // Forgets the last frame, so the next one is drawn whole.
    void Invalidate() { m_previous.clear(); m_havePrevious = false; }
    // Pixels drawn again by the last Render, for tests and benchmarks.
    std::uint64_t PixelsRedrawn() const { return m_pixelsRedrawn; }
    // Where the last Render drew again (nothing when nothing changed).
    const std::vector<PixelRect>& Redrawn() const { return m_redrawn; }

    SDL_Surface* Frame() const { return m_target; }
    std::uint64_t FramesRendered() const { return m_frames; }
    Color PixelAt(int x, int y) const; // tests
    std::size_t TextureCount() const { return m_textures.size(); }
    // Bytes of the pictures kept for drawing; above the budget those not drawn in the last frame go, the least
    // recently drawn first. By default a frame's worth, at least 4 MiB: what a frame draws stays anyway, and a
    // picture let go comes back from the art library's cache.
    std::size_t TextureBytes() const { return m_textureBytes; }
    void SetTextureBudget(std::size_t bytes) { m_textureBudget = bytes; }
    // Threads that draw beside the calling one when a frame has much to draw again: by default one fewer than
    // the processor has, at most three; 0 draws everything on the calling thread.
    void SetDrawThreads(int threads);
    // Whether the last Render shared its drawing out (tests).
    bool DrewSideBySide() const { return m_drewSideBySide; }

private:
    struct CachedTexture {
        std::shared_ptr<SDL_Surface> pixels; // axis-aligned pictures are blitted from it
        SDL_Texture* texture = nullptr;      // made on first use by rotated or radial geometry
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        bool opaque = false; // every pixel solid: copied, not blended, when drawn at full alpha
        std::vector<std::pair<std::uint64_t, bool>> solidParts; // a nine-slice's parts, found solid or not
        bool Solid(int s0, int t0, int s1, int t1); // every pixel of [s0, s1) x [t0, t1)
        bool KnownSolid(int s0, int t0, int s1, int t1) const; // as Solid, but only from what it has found
        std::optional<bool> Found(int s0, int t0, int s1, int t1, std::uint64_t& part) const; // part: its key
    };
    // What a texture is of: a sprite at a size (or grey), a text in a style, the plain white.
    enum class Source { Sprite, GreySprite, Text, White, GreyWhite };
    struct KeyView {
        std::string_view name; // the sprite's name or the text
        int a = 0, b = 0;      // sprites: the size; texts: size and weight, wrap width
        std::uint64_t c = 0;   // sprites: the version; texts: alignment and line spacing
        Source source = Source::Sprite;
        bool operator==(const KeyView&) const = default;
    };
    struct Key {
        std::string name;
        int a = 0, b = 0;
        std::uint64_t c = 0;
        Source source = Source::Sprite;
        KeyView View() const { return { name, a, b, c, source }; }
    };
    // Looked up by view, so finding a texture makes no string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(k.View()); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView Of(const KeyView& k) { return k; }
        static KeyView Of(const Key& k) { return k.View(); }
        bool operator()(const auto& x, const auto& y) const { return Of(x) == Of(y); }
    };
    struct Cell {
        float u0, v0, u1, v1; // part of the item, 0..1 from the top left
        float s0, t0, s1, t1; // part of the picture, in its pixels
        bool slice = false;   // one of a nine-slice's parts, which may be solid where the whole is not
    };
    // The picture's pixels a cell samples, clamped to the picture: [s0, s1] x [t0, t1].
    struct Samples {
        int s0, t0, s1, t1;
    };
    static Samples SamplesOf(const CachedTexture& texture, const Cell& cell);
    // What drawing one part of the frame keeps as it goes: one for each thread that draws.
    struct Pen {
        PixelRect area;                                             // the part of the frame being drawn
        PixelRect clip;                                             // the item's mask within it
        int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;         // the same, within the frame
        int maskX0 = 0, maskX1 = 0; // the item's own mask across the whole frame, whatever part is drawn
        std::vector<Cell> cells;    // CellsOf's, kept to spare an allocation per picture
        std::vector<int> columns;
        std::vector<std::uint32_t> gathered;
    };

    void CreateTarget();
    void DestroyTarget();
    CachedTexture* Cached(const KeyView& key);
    CachedTexture* Keep(const KeyView& key, std::shared_ptr<SDL_Surface> surface, bool grey);
    static std::pair<int, int> PictureSize(const RenderItem& item, const ArtLibrary::Sprite& sprite);
    CachedTexture* SpriteTexture(const RenderItem& item, bool grey, const ArtLibrary::Sprite*& sprite);
    void DrawCells(Pen& pen, const RenderItem& item, const CachedTexture& texture, const std::vector<Cell>& cells, Color color) const;
    void DrawRadial(const Pen& pen, const RenderItem& item, const CachedTexture& texture, Color color);
    static constexpr std::uint32_t kNotBefore = UINT32_MAX;
    struct Drawn {
        std::uint64_t hash = 0;
        PixelRect bounds; // every pixel the item may touch
        PixelRect solid;  // pixels it paints solid (see SolidRect)
        bool touches = false; // reaches into what this frame draws again
        // The picture it draws in its own colours, looked up once a frame however many parts of the frame
        // it is drawn in (or taken from the same item in the last frame).
        bool looked = false;
        CachedTexture* texture = nullptr;
        std::uint32_t before = kNotBefore; // the same item in the last frame (same hash), whose picture it draws
        const ArtLibrary::Sprite* sprite = nullptr;
        // Everything it draws from looked up (its grey picture too), before any of the frame is drawn.
        bool prepared = false;
        bool onCaller = false; // drawn through the software renderer, which only the calling thread may use
        CachedTexture* grey = nullptr;
    };
    // A part of the frame drawn again and what is drawn in it, worked out before any of it is drawn.
    struct Part {
        PixelRect area;
        bool fill = false;                // the background first: nothing covers the area solid
        std::vector<std::uint32_t> items; // in drawing order
        bool onCaller = false;            // holds an item drawn through the software renderer
    };
    CachedTexture* TextureOf(const RenderItem& item, Drawn& drawn);
    CachedTexture* TextTexture(const RenderItem& item);
    bool Prepare(const RenderItem& item, Drawn& drawn);
    void PlanPart(const std::vector<RenderItem>& items, std::vector<Drawn>& now, PixelRect area, Part& part);
    void DrawParts(const std::vector<RenderItem>& items, const std::vector<Drawn>& now, std::uint32_t background);
    void DrawPart(Pen& pen, const std::vector<RenderItem>& items, const std::vector<Drawn>& now, const Part& part, PixelRect band,
        std::uint32_t background);
    WorkerPool* Pool();
    void DrawImage(Pen& pen, const RenderItem& item, const Drawn& drawn);
    void DrawText(Pen& pen, const RenderItem& item, const Drawn& drawn) const;
    void SetClip(Pen& pen, const RenderItem& item) const;
    std::uint64_t Hash(const RenderItem& item) const;
    PixelRect PixelBounds(const RenderItem& item);
    static void SortByHash(const std::vector<Drawn>& drawn, std::vector<std::pair<std::uint64_t, std::uint32_t>>& out);
    void MatchPrevious(std::vector<Drawn>& now, const std::vector<std::pair<std::uint64_t, std::uint32_t>>& nowByHash) const;
    std::vector<PixelRect> Damage(const std::vector<Drawn>& now) const;
    SDL_Texture* GpuTexture(CachedTexture& cached);
    void Blit(Pen& pen, const CachedTexture& source, const Cell& cell, int x0, int y0, int x1, int y1, Color color) const;
    void BlitTurned(Pen& pen, const CachedTexture& source, const Cell& cell, Vec2 origin, Vec2 across, Vec2 down, Color color) const;
    void Release(CachedTexture& cached);
    static std::size_t BytesOf(const CachedTexture& cached);
    void EvictUnused();
    void EvictOverBudget();
    static const std::vector<Cell>& CellsOf(Pen& pen, const RenderItem& item, const CachedTexture& texture, const ArtLibrary::Sprite* sprite);
    static PixelRect CellRect(const RenderItem& item, const Cell& cell);
    static PixelRect MaskedBy(const RenderItem& item, PixelRect r);
    PixelRect SolidRect(const RenderItem& item, Drawn& drawn);
    bool Touches(const PixelRect& bounds) const; // reaches into what this frame draws again
    void LookUpPictures(const std::vector<RenderItem>& items, std::vector<Drawn>& now);

    ArtLibrary& m_art;
    TextRasterizer& m_text;
    int m_width, m_height;
    SDL_Surface* m_target = nullptr;
    void* m_given = nullptr; // the caller's pixels the target is over, if any
    int m_givenPitch = 0;
    SDL_Renderer* m_renderer = nullptr;
    std::shared_ptr<SDL_Surface> m_white;
    std::unordered_map<Key, CachedTexture, KeyHash, KeyEqual> m_textures;
    std::unordered_set<Key, KeyHash, KeyEqual> m_plainWhite; // sprites at sizes found all white: drawn as the white
    static constexpr long kPlainWhiteArea = 64 * 64;           // smaller ones are not worth the look
    std::uint64_t m_frames = 0;
    bool m_clipOn = false;
    PixelRect m_clip;              // the software renderer's clip, when on
    std::vector<Drawn> m_previous; // what the last frame drew
    bool m_havePrevious = false;
    // The last frame's pictures may be drawn again as they are while none has been dropped since and the fonts
    // are the same: counts of the pictures dropped, and the fonts' generation, when it was drawn.
    std::uint64_t m_dropped = 0, m_previousDropped = 0, m_previousFonts = 0;
    bool m_reusePrevious = false;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_previousByHash, m_byHash; // m_previous's and this frame's, by hash
    Color m_background;
    std::uint64_t m_pixelsRedrawn = 0;
    std::vector<PixelRect> m_redrawn;
    std::vector<Part> m_parts; // this frame's, kept with their lists' room
    // Rows of this frame's parts: drawn by the calling thread, shared out, and cut into bands for the threads.
    std::vector<std::pair<std::uint32_t, PixelRect>> m_callers, m_shared, m_bands;
    std::vector<Pen> m_pens { 1 }; // the calling thread's first, then the pool's
    std::vector<std::uint32_t> m_touching;
    std::vector<std::uint32_t> m_reaching; // the items that reach into any part drawn again, in drawing order
    std::vector<PixelRect> m_reachingBounds; // their bounds, side by side
    std::vector<std::uint32_t> m_reachingSolid; // which of them paint some pixels solid (a few), by place there
    std::vector<std::pair<std::uint32_t, PixelRect>> m_solids;
    std::unique_ptr<WorkerPool> m_pool; // started by the first frame that shares out its drawing
    int m_drawThreads = -1;             // -1: from the processor
    bool m_drewSideBySide = false;
    bool m_asking = false; // pictures not kept are asked for, not made, while the frame's are looked up
    int m_asked = 0;
    std::size_t m_textureBytes = 0;
    std::size_t m_textureBudget = 0; // 0: from the frame's size
};

} // namespace tessivo
