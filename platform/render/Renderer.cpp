#include "platform/render/Renderer.h"

#include "core/Log.h"
#include "core/WordHash.h"
#include "platform/render/Blend.h"

#include <SDL.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>

namespace tessivo {

namespace {
// std::lround's rounding (halves away from zero), inline: it is called for every
// cell of every picture drawn.
int Round(float v)
{
    const double d = v;
    return d >= 0 ? static_cast<int>(d + 0.5) : -static_cast<int>(-d + 0.5);
}

Uint8 To8(float v) { return static_cast<Uint8>(Round(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return { To8(c.r), To8(c.g), To8(c.b), To8(c.a) }; }

// Point of the item's quad at (u, v), 0..1 from its top left.
SDL_FPoint At(const RenderItem& item, float u, float v)
{
    const Vec2 top = Vec2::Lerp(item.quad[0], item.quad[1], u);
    const Vec2 bottom = Vec2::Lerp(item.quad[3], item.quad[2], u);
    const Vec2 p = Vec2::Lerp(top, bottom, v);
    return { p.x, p.y };
}

bool AllWhite(const SDL_Surface* s)
{
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != 0xFFFFFFFFu)
                return false;
    }
    return true;
}

bool IsOpaque(SDL_Surface* s)
{
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

SDL_Surface* GreyCopy(SDL_Surface* source)
{
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!grey)
        return nullptr;
    SDL_LockSurface(grey);
    for (int y = 0; y < grey->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(grey->pixels) + y * grey->pitch);
        for (int x = 0; x < grey->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 l = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(grey);
    return grey;
}
} // namespace

Renderer::Renderer(int width, int height, ArtLibrary& art, TextRasterizer& text)
    : m_art(art)
    , m_text(text)
    , m_width(std::max(width, 1))
    , m_height(std::max(height, 1))
{
    m_white.reset(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (m_white)
        SDL_FillRect(m_white.get(), nullptr, 0xFFFFFFFFu);
    CreateTarget();
}

Renderer::~Renderer() { DestroyTarget(); }

void Renderer::CreateTarget()
{
    m_target = m_given ? SDL_CreateRGBSurfaceWithFormatFrom(m_given, m_width, m_height, 32, m_givenPitch, SDL_PIXELFORMAT_ARGB8888)
                       : SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_target)
        m_renderer = SDL_CreateSoftwareRenderer(m_target);
    if (!m_renderer)
        Log::Error("render: no software renderer: ", SDL_GetError());
    else
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_clipOn = false;
}

void Renderer::DestroyTarget()
{
    // Textures belong to the renderer that made them.
    for (auto& [key, cached] : m_textures)
        Release(cached);
    m_textures.clear();
    ++m_dropped;
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_target)
        SDL_FreeSurface(m_target);
    m_renderer = nullptr;
    m_target = nullptr;
}

void Renderer::Resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_width && height == m_height)
        return;
    DestroyTarget();
    m_width = width;
    m_height = height;
    m_given = nullptr;
    CreateTarget();
    Invalidate();
}

void Renderer::DrawInto(void* pixels, int pitch)
{
    if (pixels == m_given && (!pixels || pitch == m_givenPitch))
        return;
    DestroyTarget();
    m_given = pixels;
    m_givenPitch = pitch;
    CreateTarget();
    Invalidate();
}

Color Renderer::PixelAt(int x, int y) const
{
    if (!m_target || x < 0 || y < 0 || x >= m_target->w || y >= m_target->h)
        return Color::Clear();
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_target->pixels) + y * m_target->pitch);
    Uint8 r, g, b, a;
    SDL_GetRGBA(row[x], m_target->format, &r, &g, &b, &a);
    return Color::Rgba8(r, g, b, a);
}

std::optional<bool> Renderer::CachedTexture::Found(int s0, int t0, int s1, int t1, std::uint64_t& part) const
{
    part = std::uint64_t(s0) | std::uint64_t(t0) << 16 | std::uint64_t(s1) << 32 | std::uint64_t(t1) << 48;
    for (const auto& [known, solid] : solidParts)
        if (known == part)
            return solid;
    return std::nullopt;
}

bool Renderer::CachedTexture::Solid(int s0, int t0, int s1, int t1)
{
    std::uint64_t part = 0;
    if (const std::optional<bool> known = Found(s0, t0, s1, t1, part))
        return *known;
    if (solidParts.size() >= 16)
        return false; // nine parts, a few more when a nine-slice is also filled: not worth looking at more
    bool solid = true;
    for (int t = t0; t < t1 && solid; ++t) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + t * pixels->pitch);
        for (int s = s0; s < s1 && solid; ++s)
            solid = (row[s] >> 24) == 0xFF;
    }
    solidParts.emplace_back(part, solid);
    return solid;
}

bool Renderer::CachedTexture::KnownSolid(int s0, int t0, int s1, int t1) const
{
    std::uint64_t part = 0;
    return Found(s0, t0, s1, t1, part).value_or(false);
}

Renderer::Samples Renderer::SamplesOf(const CachedTexture& texture, const Cell& cell)
{
    const int w = texture.width, h = texture.height;
    const int s0 = std::clamp(static_cast<int>(std::floor(cell.s0)), 0, w - 1);
    const int t0 = std::clamp(static_cast<int>(std::floor(cell.t0)), 0, h - 1);
    return { s0, t0, std::clamp(static_cast<int>(std::ceil(cell.s1)) - 1, s0, w - 1),
             std::clamp(static_cast<int>(std::ceil(cell.t1)) - 1, t0, h - 1) };
}

std::size_t Renderer::KeyHash::operator()(const KeyView& k) const
{
    std::size_t h = std::hash<std::string_view>()(k.name);
    for (std::uint64_t v : { std::uint64_t(k.a), std::uint64_t(k.b), k.c, std::uint64_t(k.source) })
        h = (h ^ v) * 0x100000001b3ull;
    return h;
}

Renderer::CachedTexture* Renderer::Cached(const KeyView& key)
{
    auto it = m_textures.find(key);
    if (it == m_textures.end())
        return nullptr;
    it->second.lastUsed = m_frames;
    return &it->second;
}

// Pictures are shared with the art and text caches as they are; only grey ones
// (and any not in our pixel format) are copies of our own.
Renderer::CachedTexture* Renderer::Keep(const KeyView& key, std::shared_ptr<SDL_Surface> surface, bool grey)
{
    if (!surface)
        return nullptr;
    if (grey || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* copy = grey ? GreyCopy(surface.get()) : SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0);
        if (!copy) {
            Log::Error("render: cannot copy a picture: ", SDL_GetError());
            return nullptr;
        }
        surface.reset(copy, SDL_FreeSurface);
    }
    const bool opaque = IsOpaque(surface.get());
    const int w = surface->w, h = surface->h;
    Key stored { std::string(key.name), key.a, key.b, key.c, key.source };
    auto& cached = m_textures[std::move(stored)];
    Release(cached); // a failed picture of that key may be there
    cached = CachedTexture { std::move(surface), nullptr, w, h, m_frames, opaque, {} };
    m_textureBytes += BytesOf(cached);
    return &cached;
}

SDL_Texture* Renderer::GpuTexture(CachedTexture& cached)
{
    if (!cached.texture) {
        cached.texture = SDL_CreateTextureFromSurface(m_renderer, cached.pixels.get());
        if (cached.texture)
            m_textureBytes += BytesOf(cached) / 2;
        if (cached.texture)
            SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        else
            Log::Error("render: cannot make a texture: ", SDL_GetError());
    }
    return cached.texture;
}

// What a kept picture costs: its pixels, and the software renderer's own copy once it has made one.
std::size_t Renderer::BytesOf(const CachedTexture& cached)
{
    const std::size_t one = std::size_t(cached.width) * std::size_t(cached.height) * 4;
    return cached.texture ? 2 * one : one;
}

void Renderer::Release(CachedTexture& cached)
{
    m_textureBytes -= std::min(m_textureBytes, BytesOf(cached));
    if (cached.texture)
        SDL_DestroyTexture(cached.texture);
    cached = {};
}

// Our own blit for the common case (axis-aligned, nearest sampling): SDL's
// blending blitters round differently and work through the general path; ours
// copies solid rows whole and blends the rest several pixels at a time.
void Renderer::Blit(Pen& pen, const CachedTexture& source, const Cell& cell, int x0, int y0, int x1, int y1, Color color) const
{
    const int cx0 = std::max(x0, pen.clipX0), cy0 = std::max(y0, pen.clipY0);
    const int cx1 = std::min(x1, pen.clipX1), cy1 = std::min(y1, pen.clipY1);
    if (cx1 <= cx0 || cy1 <= cy0)
        return;
    const SDL_Surface* src = source.pixels.get();
    const blend::Tint tint { To8(color.r), To8(color.g), To8(color.b), To8(color.a) };
    const bool plain = !tint.Tinted() && !tint.Faded();
    const float sx = (cell.s1 - cell.s0) / static_cast<float>(x1 - x0);
    const float sy = (cell.t1 - cell.t0) / static_cast<float>(y1 - y0);
    const auto [sMin, tMin, sMax, tMax] = SamplesOf(source, cell);
    const int n = cx1 - cx0;
    // A solid part of a picture that is not solid all over (the middle of a framed panel) copies as a solid one.
    const bool solid = source.opaque || (cell.slice && source.KnownSolid(sMin, tMin, sMax + 1, tMax + 1));
    // One to one (the usual case: pictures are rasterised at the size drawn): a
    // picture row is used as it is, from this column on.
    const int first = static_cast<int>(cell.s0 + (cx0 - x0 + 0.5f) * sx);
    const bool unit = sx == 1.0f && first >= sMin && first + n - 1 <= sMax;
    std::vector<int>& columns = pen.columns;
    std::vector<Uint32>& gathered = pen.gathered;
    if (!unit) {
        columns.resize(n);
        gathered.resize(n);
        for (int x = cx0; x < cx1; ++x)
            columns[x - cx0] = std::clamp(static_cast<int>(cell.s0 + (x - x0 + 0.5f) * sx), sMin, sMax);
    }
    // Kept in locals: the rows written could otherwise be the surfaces' own fields, read again every row.
    const auto* pixels = static_cast<const Uint8*>(src->pixels);
    const std::ptrdiff_t pitch = src->pitch, targetPitch = m_target->pitch;
    auto* outRow = static_cast<Uint8*>(m_target->pixels) + cy0 * targetPitch + std::ptrdiff_t(cx0) * 4;
    int lastT = -1;
    for (int y = cy0; y < cy1; ++y, outRow += targetPitch) {
        const int t = std::clamp(static_cast<int>(cell.t0 + (y - y0 + 0.5f) * sy), tMin, tMax);
        auto* out = reinterpret_cast<Uint32*>(outRow);
        const auto* row = reinterpret_cast<const Uint32*>(pixels + t * pitch);
        if (solid && plain) {
            if (unit) {
                std::memcpy(out, row + first, static_cast<std::size_t>(n) * 4);
            } else if (t == lastT) {
                // A stretched backdrop: a row that samples the picture row of the one above is that row again.
                std::memcpy(out, outRow - targetPitch, static_cast<std::size_t>(n) * 4);
            } else {
                for (int i = 0; i < n; ++i)
                    out[i] = row[columns[i]];
            }
            lastT = t;
            continue;
        }
        const Uint32* in = row + first;
        if (!unit) {
            // Stretched: rows that sample the same picture row share one gathered row.
            if (t != lastT)
                for (int i = 0; i < n; ++i)
                    gathered[i] = row[columns[i]];
            lastT = t;
            in = gathered.data();
        }
        if (plain)
            blend::Over(out, in, n);
        else
            blend::TintedOver(out, in, n, tint);
    }
}

namespace {
// A size rounded up to one with three significant bits (9 to 10, 17 to 20, 33 to 40): a picture at most a
// fifth larger than drawn, and a handful of sizes between each power of two.
int SizeStep(int n)
{
    if (n <= 8)
        return n;
    const int step = 1 << (std::bit_width(static_cast<unsigned>(n)) - 3);
    return (n + step - 1) / step * step;
}
} // namespace

// The size a sprite's picture is made at: upright, the whole pixels it spans, so it is copied one to one;
// turned, its length along each edge.
std::pair<int, int> Renderer::PictureSize(const RenderItem& item, const ArtLibrary::Sprite& sprite)
{
    int w = static_cast<int>(Round(Vec2::Distance(item.quad[0], item.quad[1])));
    int h = static_cast<int>(Round(Vec2::Distance(item.quad[0], item.quad[3])));
    if (item.AxisAligned()) {
        w = static_cast<int>(Round(item.quad[1].x) - Round(item.quad[0].x));
        h = static_cast<int>(Round(item.quad[3].y) - Round(item.quad[0].y));
    }
    if (item.type == RenderItem::ImageType::Sliced && sprite.border.Any()) {
        // Corners drawn one to one at the border scale; the middle stretches.
        w = static_cast<int>(Round(sprite.width * item.borderScale));
        h = static_cast<int>(Round(sprite.height * item.borderScale));
    }
    if (item.sizeVaries)
        w = SizeStep(w), h = SizeStep(h);
    if (!sprite.scalable)
        w = sprite.width, h = sprite.height; // a bitmap has its one size
    return { std::max(w, 1), std::max(h, 1) };
}

// A screen's first frame may need many pictures made (a cold picture cache, a new size): the frame's pictures
// are looked up before anything is drawn, those not kept are asked for all at once, made side by side on the
// art's workers, and then taken.
void Renderer::LookUpPictures(const std::vector<RenderItem>& items, std::vector<Drawn>& now)
{
    m_asking = true;
    m_asked = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == RenderItem::Kind::Image && now[i].touches)
            TextureOf(items[i], now[i]);
    m_asking = false;
    if (m_asked == 0)
        return;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == RenderItem::Kind::Image && now[i].looked && !now[i].texture) {
            now[i].looked = false;
            TextureOf(items[i], now[i]);
        }
}

bool Renderer::Touches(const PixelRect& b) const
{
    for (const PixelRect& area : m_redrawn)
        if (b.Overlaps(area))
            return true;
    return false;
}

Renderer::CachedTexture* Renderer::SpriteTexture(const RenderItem& item, bool grey, const ArtLibrary::Sprite*& sprite)
{
    sprite = item.sprite.empty() ? nullptr : m_art.Find(item.sprite);
    if (!sprite) {
        const KeyView key { "", 0, 0, 0, grey ? Source::GreyWhite : Source::White };
        CachedTexture* cached = Cached(key);
        return cached ? cached : Keep(key, m_white, grey);
    }
    const auto [w, h] = PictureSize(item, *sprite);
    const KeyView key { item.sprite, w, h, sprite->version, grey ? Source::GreySprite : Source::Sprite };
    // A plain white sheet (a popup's dimming, a loading screen's backdrop) covers the screen: stretched, the small
    // white we keep draws the same pixels upright without a screenful of white held for it.
    const bool stretchable = item.AxisAligned() && item.type != RenderItem::ImageType::Filled;
    const KeyView white { "", 0, 0, 0, grey ? Source::GreyWhite : Source::White };
    if (stretchable && long(w) * h >= kPlainWhiteArea && m_plainWhite.contains(key)) {
        CachedTexture* cached = Cached(white);
        return cached ? cached : Keep(white, m_white, grey);
    }
    if (CachedTexture* cached = Cached(key))
        return cached;
    if (m_asking) {
        m_art.Prefetch(item.sprite, w, h);
        ++m_asked;
        return nullptr;
    }
    std::shared_ptr<SDL_Surface> picture = m_art.SharedPicture(item.sprite, w, h);
    if (stretchable && picture && long(w) * h >= kPlainWhiteArea && AllWhite(picture.get())) {
        m_plainWhite.emplace(Key { std::string(key.name), key.a, key.b, key.c, key.source });
        m_art.ForgetSized(item.sprite, w, h);
        CachedTexture* cached = Cached(white);
        return cached ? cached : Keep(white, m_white, grey);
    }
    return Keep(key, std::move(picture), grey);
}

// r within the item's own mask, in the whole pixels the mask touches.
Renderer::PixelRect Renderer::MaskedBy(const RenderItem& item, PixelRect r)
{
    if (item.clipped) {
        r.x0 = std::max(r.x0, static_cast<int>(std::floor(item.clip.x)));
        r.y0 = std::max(r.y0, static_cast<int>(std::floor(item.clip.y)));
        r.x1 = std::min(r.x1, static_cast<int>(std::ceil(item.clip.x + item.clip.width)));
        r.y1 = std::min(r.y1, static_cast<int>(std::ceil(item.clip.y + item.clip.height)));
    }
    return r;
}

void Renderer::SetClip(Pen& pen, const RenderItem& item) const
{
    // The item's own mask, if any, within the part of the frame being drawn.
    const PixelRect own = MaskedBy(item, { 0, 0, m_width, m_height });
    pen.maskX0 = own.x0;
    pen.maskX1 = own.x1;
    pen.clip = MaskedBy(item, pen.area);
    pen.clipX0 = std::max(0, pen.clip.x0);
    pen.clipY0 = std::max(0, pen.clip.y0);
    pen.clipX1 = std::min(m_width, pen.clip.x1);
    pen.clipY1 = std::min(m_height, pen.clip.y1);
}

// Where an upright item's cell lands, in whole pixels, so neighbouring cells of a
// nine-slice meet without seams.
Renderer::PixelRect Renderer::CellRect(const RenderItem& item, const Cell& cell)
{
    const float w = item.quad[1].x - item.quad[0].x, h = item.quad[3].y - item.quad[0].y;
    return { Round(item.quad[0].x + cell.u0 * w), Round(item.quad[0].y + cell.v0 * h), Round(item.quad[0].x + cell.u1 * w),
             Round(item.quad[0].y + cell.v1 * h) };
}

void Renderer::DrawCells(Pen& pen, const RenderItem& item, const CachedTexture& texture, const std::vector<Cell>& cells, Color color) const
{
    const SDL_Color c = ToSdl(color);
    if (c.a == 0)
        return;
    if (item.AxisAligned()) {
        for (const Cell& cell : cells) {
            const PixelRect r = CellRect(item, cell);
            if (r.Empty() || cell.s1 <= cell.s0 || cell.t1 <= cell.t0)
                continue;
            Blit(pen, texture, cell, r.x0, r.y0, r.x1, r.y1, color);
        }
        return;
    }
    // Turned or mirrored: each cell is a parallelogram on screen.
    for (const Cell& cell : cells) {
        if (cell.u1 <= cell.u0 || cell.v1 <= cell.v0 || cell.s1 <= cell.s0 || cell.t1 <= cell.t0)
            continue;
        const SDL_FPoint p00 = At(item, cell.u0, cell.v0), p10 = At(item, cell.u1, cell.v0), p01 = At(item, cell.u0, cell.v1);
        BlitTurned(pen, texture, cell, { p00.x, p00.y }, { p10.x, p10.y }, { p01.x, p01.y }, color);
    }
}

// A picture mapped onto a parallelogram: origin at its top-left corner, across
// and down the picture's own edges. Pixels whose centres lie inside are drawn,
// each from the picture pixel under it, through the same row blending as the rest.
void Renderer::BlitTurned(Pen& pen, const CachedTexture& source, const Cell& cell, Vec2 origin, Vec2 across, Vec2 down, Color color) const
{
    const Vec2 e1 = across - origin, e2 = down - origin;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f)
        return;
    const float minX = std::min({ origin.x, across.x, down.x, across.x + e2.x }), maxX = std::max({ origin.x, across.x, down.x, across.x + e2.x });
    const float minY = std::min({ origin.y, across.y, down.y, across.y + e2.y }), maxY = std::max({ origin.y, across.y, down.y, across.y + e2.y });
    // Rows are stepped from where the item's mask lets them start, not the part of the frame being drawn, so
    // a picture drawn in part samples the same pixels as when the frame is drawn whole.
    const int bx0 = std::max(pen.maskX0, static_cast<int>(std::floor(minX))), bx1 = std::min(pen.maskX1, static_cast<int>(std::ceil(maxX)));
    const int by0 = std::max(pen.clipY0, static_cast<int>(std::floor(minY))), by1 = std::min(pen.clipY1, static_cast<int>(std::ceil(maxY)));
    if (bx1 <= bx0 || by1 <= by0 || bx1 <= pen.clipX0 || bx0 >= pen.clipX1)
        return;
    const SDL_Surface* src = source.pixels.get();
    const blend::Tint tint { To8(color.r), To8(color.g), To8(color.b), To8(color.a) };
    const bool plain = !tint.Tinted() && !tint.Faded();
    const auto [sMin, tMin, sMax, tMax] = SamplesOf(source, cell);
    // (a, b): where a point lies across and down the parallelogram, 0..1 inside; both move evenly along a row.
    const float daX = e2.y / det, dbX = -e1.y / det;
    const float ds = cell.s1 - cell.s0, dt = cell.t1 - cell.t0;
    const int clip0 = pen.clipX0 - bx0, clip1 = pen.clipX1 - bx0; // the part being drawn, from bx0
    const auto* pixels = static_cast<const Uint8*>(src->pixels);
    const int pitch = src->pitch;
    auto* target = static_cast<Uint8*>(m_target->pixels);
    const int targetPitch = m_target->pitch;
    pen.gathered.resize(static_cast<std::size_t>(bx1 - bx0));
    Uint32* row = pen.gathered.data();
    for (int y = by0; y < by1; ++y) {
        const float dy = y + 0.5f - origin.y, dx = bx0 + 0.5f - origin.x;
        const float a0 = (dx * e2.y - dy * e2.x) / det, b0 = (e1.x * dy - e1.y * dx) / det;
        // The run of the row inside, from the four edges; checked pixel by pixel at its ends.
        float lo = 0, hi = static_cast<float>(bx1 - bx0);
        for (const auto& [v, dv] : { std::pair { a0, daX }, std::pair { b0, dbX } }) {
            if (dv == 0) {
                if (v < 0 || v >= 1)
                    lo = hi;
                continue;
            }
            const float enter = (0 - v) / dv, leave = (1 - v) / dv;
            lo = std::max(lo, std::min(enter, leave));
            hi = std::min(hi, std::max(enter, leave));
        }
        int i0 = std::max(0, static_cast<int>(std::floor(lo)) - 1), i1 = std::min(bx1 - bx0, static_cast<int>(std::ceil(hi)) + 1);
        auto inside = [&](int i) {
            const float a = a0 + daX * i, b = b0 + dbX * i;
            return a >= 0 && a < 1 && b >= 0 && b < 1;
        };
        while (i0 < i1 && !inside(i0))
            ++i0;
        while (i1 > i0 && !inside(i1 - 1))
            --i1;
        if (i1 <= i0)
            continue;
        // Picture coordinates step evenly along the run: 16.16 fixed point, from the run's first pixel
        // whatever part of it is drawn.
        auto fixed = [](float v) { return static_cast<std::int32_t>(Round(v * 65536.0f)); };
        std::int32_t u = fixed(cell.s0 + (a0 + daX * i0) * ds), v = fixed(cell.t0 + (b0 + dbX * i0) * dt);
        const std::int32_t du = fixed(daX * ds), dv = fixed(dbX * dt);
        const int first = std::max(i0, clip0), last = std::min(i1, clip1);
        if (last <= first)
            continue;
        u += du * (first - i0);
        v += dv * (first - i0);
        const int n = last - first;
        const std::int32_t uEnd = u + du * (n - 1);
        if (dv == 0 && std::min(u, uEnd) >> 16 >= sMin && std::max(u, uEnd) >> 16 <= sMax) {
            // Level with the picture's rows (a mirrored token): one picture row, no clamping.
            const auto* line = reinterpret_cast<const Uint32*>(pixels + std::clamp(v >> 16, tMin, tMax) * pitch);
            for (int i = 0; i < n; ++i, u += du)
                row[i] = line[u >> 16];
        } else {
            for (int i = 0; i < n; ++i, u += du, v += dv)
                row[i] = reinterpret_cast<const Uint32*>(pixels + std::clamp(v >> 16, tMin, tMax) * pitch)[std::clamp(u >> 16, sMin, sMax)];
        }
        auto* out = reinterpret_cast<Uint32*>(target + std::ptrdiff_t(y) * targetPitch) + bx0 + first;
        if (source.opaque && plain)
            std::memcpy(out, row, static_cast<std::size_t>(n) * 4);
        else if (plain)
            blend::Over(out, row, n);
        else
            blend::TintedOver(out, row, n, tint);
    }
}

void Renderer::DrawRadial(const Pen& pen, const RenderItem& item, const CachedTexture& texture, Color color)
{
    const float amount = Clamp01(item.fillAmount);
    if (amount <= 0)
        return;
    const SDL_Color c = ToSdl(color);
    // Directions in item space (v grows downwards); the sweep turns clockwise on screen.
    static const float startAngles[] = { 90.f, 0.f, 270.f, 180.f }; // Bottom, Right, Top, Left, in y-down degrees
    const float start = startAngles[static_cast<int>(item.fillOrigin)];
    const float sweep = 360.f * amount * (item.fillClockwise ? 1.f : -1.f);
    auto edgePoint = [](float degrees) {
        const float r = degrees * 3.14159265f / 180.f;
        const float dx = std::cos(r), dy = std::sin(r);
        const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vec2 { 0.5f + dx * t, 0.5f + dy * t };
    };
    // The outline between corners is straight, so the fan needs only the start,
    // each corner passed and the end.
    std::vector<float> angles { start };
    const float step = sweep > 0 ? 1.f : -1.f;
    for (float corner = 45.f; corner < 720.f + 45.f; corner += 90.f) {
        for (float candidate : { corner - 720.f, corner - 360.f, corner, corner + 360.f }) {
            const float rel = (candidate - start) * step;
            if (rel > 0 && rel < std::fabs(sweep))
                angles.push_back(candidate);
        }
    }
    std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return (a - start) * step < (b - start) * step; });
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    angles.push_back(start + sweep);

    auto vertex = [&](Vec2 uv) { return SDL_Vertex { At(item, uv.x, uv.y), c, { uv.x, uv.y } }; };
    std::vector<SDL_Vertex> vertices { vertex({ 0.5f, 0.5f }) };
    for (float a : angles)
        vertices.push_back(vertex(edgePoint(a)));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), { 0, i, i + 1 });
    SDL_Texture* gpu = texture.texture; // made before drawing began
    if (!gpu)
        return;
    if (!m_clipOn || !(m_clip == pen.clip)) {
        SDL_Rect rect { pen.clip.x0, pen.clip.y0, std::max(0, pen.clip.x1 - pen.clip.x0), std::max(0, pen.clip.y1 - pen.clip.y0) };
        if (rect.w == 0 || rect.h == 0)
            rect = { -2, -2, 1, 1 }; // an empty mask hides everything (SDL reads 0x0 as "no clip")
        SDL_RenderSetClipRect(m_renderer, &rect);
        m_clipOn = true;
        m_clip = pen.clip;
    }
    SDL_RenderGeometry(m_renderer, gpu, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
        static_cast<int>(indices.size()));
    SDL_RenderFlush(m_renderer);
}

// The parts of the picture an image draws and where: one, or a nine-slice's nine,
// cut down to a fill's amount.
const std::vector<Renderer::Cell>& Renderer::CellsOf(Pen& pen, const RenderItem& item, const CachedTexture& texture, const ArtLibrary::Sprite* sprite)
{
    std::vector<Cell>& cells = pen.cells;
    cells.clear();
    const float width = Vec2::Distance(item.quad[0], item.quad[1]);
    const float height = Vec2::Distance(item.quad[0], item.quad[3]);
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    const Rect uv = sprite ? item.uv : Rect { 0, 0, 1, 1 };
    if (item.type == RenderItem::ImageType::Sliced && sprite && sprite->border.Any()) {
        const float k = tw / static_cast<float>(sprite->width); // picture pixels per sprite pixel
        float l = sprite->border.left * item.borderScale, r = sprite->border.right * item.borderScale;
        float t = sprite->border.top * item.borderScale, b = sprite->border.bottom * item.borderScale;
        // A box smaller than its corners shrinks them evenly.
        const float sx = std::min(1.f, width / std::max(l + r, 1e-3f)), sy = std::min(1.f, height / std::max(t + b, 1e-3f));
        l *= sx, r *= sx, t *= sy, b *= sy;
        const float us[] = { 0, l / width, 1 - r / width, 1 };
        const float vs[] = { 0, t / height, 1 - b / height, 1 };
        const float ss[] = { 0, sprite->border.left * k, tw - sprite->border.right * k, tw };
        const float ts[] = { 0, sprite->border.top * k, th - sprite->border.bottom * k, th };
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                if (us[col + 1] > us[col] && vs[row + 1] > vs[row])
                    cells.push_back({ us[col], vs[row], us[col + 1], vs[row + 1], ss[col], ts[row], ss[col + 1], ts[row + 1], true });
    } else {
        cells.push_back({ 0, 0, 1, 1, uv.x * tw, uv.y * th, (uv.x + uv.width) * tw, (uv.y + uv.height) * th });
    }
    if (item.type == RenderItem::ImageType::Filled) {
        const float amount = Clamp01(item.fillAmount);
        const bool horizontal = item.fillMethod == RenderItem::FillMethod::Horizontal;
        const bool fromFar = horizontal ? item.fillOrigin == RenderItem::FillOrigin::Right
                                        : item.fillOrigin != RenderItem::FillOrigin::Top; // vertical fills grow up by default
        const float lo = fromFar ? 1 - amount : 0, hi = fromFar ? 1 : amount;
        for (Cell& cell : cells) {
            float& a0 = horizontal ? cell.u0 : cell.v0;
            float& a1 = horizontal ? cell.u1 : cell.v1;
            float& p0 = horizontal ? cell.s0 : cell.t0;
            float& p1 = horizontal ? cell.s1 : cell.t1;
            const float n0 = std::max(a0, lo), n1 = std::min(a1, hi);
            if (n1 <= n0) {
                a1 = a0;
                continue;
            }
            const float span = a1 - a0;
            const float q0 = p0 + (p1 - p0) * (n0 - a0) / span, q1 = p0 + (p1 - p0) * (n1 - a0) / span;
            a0 = n0, a1 = n1, p0 = q0, p1 = q1;
        }
        std::erase_if(cells, [](const Cell& c) { return c.u1 <= c.u0 || c.v1 <= c.v0; });
    }
    return cells;
}

Renderer::CachedTexture* Renderer::TextureOf(const RenderItem& item, Drawn& drawn)
{
    if (drawn.looked)
        return drawn.texture;
    drawn.looked = true;
    // An item as it was in the last frame draws the picture it drew then: no names to look up again.
    if (m_reusePrevious && drawn.before != kNotBefore) {
        const Drawn& was = m_previous[drawn.before];
        if (was.looked && was.texture) {
            drawn.texture = was.texture;
            drawn.sprite = was.sprite;
            drawn.texture->lastUsed = m_frames;
            return drawn.texture;
        }
    }
    drawn.texture = item.kind == RenderItem::Kind::Text ? TextTexture(item) : SpriteTexture(item, false, drawn.sprite);
    return drawn.texture;
}

namespace {
bool Drawable(const RenderItem& item)
{
    if (item.kind == RenderItem::Kind::Text)
        return !item.text.empty() && item.color.a > 0;
    return Vec2::Distance(item.quad[0], item.quad[1]) >= 0.5f && Vec2::Distance(item.quad[0], item.quad[3]) >= 0.5f
        && item.color.a > 0;
}

bool Radial(const RenderItem& item)
{
    return item.type == RenderItem::ImageType::Filled && item.fillMethod == RenderItem::FillMethod::Radial360;
}
} // namespace

// Looks up (or makes) every picture the item draws from, on the calling thread, so that drawing only reads them;
// true when it is drawn through the software renderer.
bool Renderer::Prepare(const RenderItem& item, Drawn& drawn)
{
    if (drawn.prepared)
        return drawn.onCaller;
    drawn.prepared = true;
    if (!Drawable(item))
        return false;
    if (item.kind == RenderItem::Kind::Text) {
        TextureOf(item, drawn);
        return false;
    }
    const float grey = Clamp01(item.grey);
    CachedTexture* own = grey < 1 ? TextureOf(item, drawn) : nullptr;
    if (grey > 0)
        drawn.grey = SpriteTexture(item, true, drawn.sprite);
    for (CachedTexture* texture : { own, drawn.grey }) {
        if (!texture)
            continue;
        if (Radial(item)) {
            if (Clamp01(item.fillAmount) > 0) {
                GpuTexture(*texture);
                drawn.onCaller = true;
            }
        } else if (item.AxisAligned() && item.type == RenderItem::ImageType::Sliced) {
            // Which of a nine-slice's parts are solid is found once and kept with the picture.
            for (const Cell& cell : CellsOf(m_pens[0], item, *texture, drawn.sprite))
                if (cell.slice) {
                    const Samples at = SamplesOf(*texture, cell);
                    texture->Solid(at.s0, at.t0, at.s1 + 1, at.t1 + 1);
                }
        }
    }
    return drawn.onCaller;
}

void Renderer::DrawImage(Pen& pen, const RenderItem& item, const Drawn& drawn)
{
    if (!Drawable(item))
        return;
    const float grey = Clamp01(item.grey);
    for (int pass = 0; pass < 2; ++pass) {
        const bool greyPass = pass == 1;
        if ((!greyPass && grey >= 1) || (greyPass && grey <= 0))
            continue;
        const ArtLibrary::Sprite* sprite = drawn.sprite;
        const CachedTexture* texture = greyPass ? drawn.grey : drawn.texture;
        if (!texture)
            continue;
        // The tint fades to its own brightness along with the picture.
        const float lum = 0.3f * item.color.r + 0.59f * item.color.g + 0.11f * item.color.b;
        const Color color = greyPass ? Color(lum, lum, lum, item.color.a * grey) : item.color;
        if (Radial(item)) {
            DrawRadial(pen, item, *texture, color);
            continue;
        }
        DrawCells(pen, item, *texture, CellsOf(pen, item, *texture, sprite), color);
    }
}

// Rasterised once per text and style, then drawn from the kept texture.
Renderer::CachedTexture* Renderer::TextTexture(const RenderItem& item)
{
    const TextStyle& style = item.style;
    const KeyView key { item.text, style.size | (style.bold ? 1 << 16 : 0), style.maxWidth,
        static_cast<std::uint64_t>(style.align) | static_cast<std::uint64_t>(Round(style.lineSpacing * 100)) << 8
            | m_text.Generation() << 32, // new fonts (another language's) make new pictures
        Source::Text };
    CachedTexture* texture = Cached(key);
    return texture ? texture : Keep(key, m_text.Render(item.text, style), false);
}

void Renderer::DrawText(Pen& pen, const RenderItem& item, const Drawn& drawn) const
{
    const CachedTexture* texture = drawn.texture;
    if (!Drawable(item) || !texture)
        return;
    const float width = Vec2::Distance(item.quad[0], item.quad[1]);
    const float height = Vec2::Distance(item.quad[0], item.quad[3]);
    const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    float x = item.style.align == TextAlign::Left ? 0 : item.style.align == TextAlign::Right ? width - tw : (width - tw) / 2;
    float y = item.vAlign == RenderItem::VAlign::Top ? 0 : item.vAlign == RenderItem::VAlign::Bottom ? height - th : (height - th) / 2;
    // Whole pixels keep glyphs as the font drew them.
    x = std::round(x);
    y = std::round(y);
    const Cell cell { x / width, y / height, (x + tw) / width, (y + th) / height, 0, 0, tw, th };
    if (item.AxisAligned() && item.color.a > 0) {
        // Upright: pixel for pixel, wherever the box's edges fall.
        const int x0 = static_cast<int>(Round(item.quad[0].x + x)), y0 = static_cast<int>(Round(item.quad[0].y + y));
        Blit(pen, *texture, cell, x0, y0, x0 + texture->width, y0 + texture->height, item.color);
        return;
    }
    DrawCells(pen, item, *texture, { cell }, item.color);
}

void Renderer::EvictUnused()
{
    // Textures of labels and sizes not drawn for a while (a finished animation, a closed screen).
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frames - it->second.lastUsed > 300) {
            Release(it->second);
            it = m_textures.erase(it);
            ++m_dropped;
        } else {
            ++it;
        }
    }
}

void Renderer::EvictOverBudget()
{
    // A backdrop the size of the frame, and room for all else a screen draws (its cells, labels and particles):
    // with less, pictures drawn every few frames are made anew over and over.
    const std::size_t budget = m_textureBudget ? m_textureBudget : std::max<std::size_t>(4u << 20, std::size_t(m_width) * m_height * 4) + (2u << 20);
    if (m_textureBytes <= budget)
        return;
    std::vector<std::pair<std::uint64_t, const Key*>> byAge;
    for (const auto& [key, cached] : m_textures)
        if (cached.lastUsed < m_frames) // what this frame drew stays
            byAge.emplace_back(cached.lastUsed, &key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Key> gone;
    for (const auto& [used, key] : byAge) {
        if (m_textureBytes <= budget * 3 / 4)
            break;
        auto it = m_textures.find(*key);
        Release(it->second);
        gone.push_back(*key);
    }
    for (const Key& key : gone)
        m_textures.erase(key);
    m_dropped += gone.size();
}

// Pixels an item paints solid whatever lies under it: an upright picture drawn at
// full alpha, where it (or a nine-slice's part, like a frame's middle) is solid.
// Nothing under them needs drawing.
Renderer::PixelRect Renderer::SolidRect(const RenderItem& item, Drawn& drawn)
{
    if (item.kind != RenderItem::Kind::Image || !item.AxisAligned() || To8(item.color.a) != 255 || item.grey > 0
        || item.type == RenderItem::ImageType::Filled)
        return {};
    CachedTexture* texture = TextureOf(item, drawn);
    const ArtLibrary::Sprite* sprite = drawn.sprite;
    if (!texture)
        return {};
    PixelRect best;
    for (const Cell& cell : CellsOf(m_pens[0], item, *texture, sprite)) {
        const PixelRect r = CellRect(item, cell);
        if (r.Area() <= best.Area())
            continue;
        const Samples at = SamplesOf(*texture, cell);
        if (texture->opaque || (cell.slice && texture->Solid(at.s0, at.t0, at.s1 + 1, at.t1 + 1)))
            best = r;
    }
    return MaskedBy(item, best);
}

std::uint64_t Renderer::Hash(const RenderItem& item) const
{
    WordHash h;
    h.Word(static_cast<std::uint64_t>(item.kind) | std::uint64_t(item.clipped) << 8 | std::uint64_t(item.type) << 16
        | std::uint64_t(item.fillMethod) << 24 | std::uint64_t(item.fillOrigin) << 32 | std::uint64_t(item.fillClockwise) << 40
        | std::uint64_t(item.vAlign) << 48 | std::uint64_t(item.sizeVaries) << 56);
    for (const Vec2& q : item.quad)
        h.Floats(q.x, q.y);
    h.Floats(item.color.r, item.color.g);
    h.Floats(item.color.b, item.color.a);
    if (item.clipped) {
        h.Floats(item.clip.x, item.clip.y);
        h.Floats(item.clip.width, item.clip.height);
    }
    h.Floats(item.borderScale, item.fillAmount);
    h.Floats(item.grey, item.uv.x);
    h.Floats(item.uv.y, item.uv.width);
    h.Floats(item.uv.height, item.style.lineSpacing);
    h.Word(std::uint64_t(std::uint32_t(item.style.size)) << 32 | std::uint32_t(item.style.maxWidth));
    h.Word(std::uint64_t(item.style.bold) | std::uint64_t(item.style.align) << 8);
    h.Text(item.sprite);
    h.Text(item.text);
    if (!item.sprite.empty())
        h.Word(m_art.Changes()); // an added or replaced picture draws anew
    return h.h;
}

Renderer::PixelRect Renderer::PixelBounds(const RenderItem& item)
{
    Rect b = item.Bounds();
    if (item.kind == RenderItem::Kind::Text && !item.text.empty()) {
        // A label's text may be wider than its box; it is placed as DrawText places it.
        if (auto surface = m_text.Render(item.text, item.style)) {
            const float w = Vec2::Distance(item.quad[0], item.quad[1]), h = Vec2::Distance(item.quad[0], item.quad[3]);
            const float extraX = std::max(0.0f, float(surface->w) - w), extraY = std::max(0.0f, float(surface->h) - h);
            b = { b.x - extraX, b.y - extraY, b.width + 2 * extraX, b.height + 2 * extraY };
        }
    }
    // One pixel more on each side for rounding and blended edges.
    PixelRect r { static_cast<int>(std::floor(b.x)) - 1, static_cast<int>(std::floor(b.y)) - 1,
                  static_cast<int>(std::ceil(b.x + b.width)) + 1, static_cast<int>(std::ceil(b.y + b.height)) + 1 };
    r = MaskedBy(item, r);
    r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, m_width), r.y1 = std::min(r.y1, m_height);
    return r;
}

// Hashes and places, sorted by hash and then place: a hash's first occurrences in two frames pair up.
void Renderer::SortByHash(const std::vector<Drawn>& drawn, std::vector<std::pair<std::uint64_t, std::uint32_t>>& out)
{
    out.resize(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        out[i] = { drawn[i].hash, static_cast<std::uint32_t>(i) };
    std::sort(out.begin(), out.end());
}

// Items drawn in both frames are matched by their hash, in order: each is the same item as it was. The last
// frame's were sorted when it was drawn.
void Renderer::MatchPrevious(std::vector<Drawn>& now, const std::vector<std::pair<std::uint64_t, std::uint32_t>>& nowByHash) const
{
    if (!m_havePrevious)
        return;
    const auto& a = m_previousByHash;
    const auto& b = nowByHash;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i].first < b[j].first)
            ++i;
        else if (b[j].first < a[i].first)
            ++j;
        else
            now[b[j++].second].before = a[i++].second;
    }
}

// What is left over on either side of the match appeared, went or changed.
std::vector<Renderer::PixelRect> Renderer::Damage(const std::vector<Drawn>& now) const
{
    const PixelRect whole { 0, 0, m_width, m_height };
    if (!m_havePrevious)
        return { whole };
    std::vector<char> keptBefore(m_previous.size(), 0), keptNow(now.size(), 0);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].before != kNotBefore)
            keptNow[i] = keptBefore[now[i].before] = 1;
    std::vector<PixelRect> dirty;
    std::size_t i = 0, j = 0;
    bool sameOrder = true;
    while (i < now.size() || j < m_previous.size()) {
        // Walk both in order; the kept ones must come in the same sequence.
        if (i < now.size() && !keptNow[i]) {
            dirty.push_back(now[i++].bounds);
        } else if (j < m_previous.size() && !keptBefore[j]) {
            dirty.push_back(m_previous[j++].bounds);
        } else if (i < now.size() && j < m_previous.size()) {
            if (now[i++].hash != m_previous[j++].hash)
                sameOrder = false;
        } else {
            sameOrder = false; // cannot happen: both sides keep as many
            break;
        }
    }
    // The same items in another order may overlap differently: all of it again.
    if (!sameOrder)
        return { whole };
    // Whole tiles are drawn again: many small changes (a token's trail) become
    // a few rectangles, each drawn once.
    constexpr int kTile = 32;
    const int cols = (m_width + kTile - 1) / kTile, rows = (m_height + kTile - 1) / kTile;
    std::vector<std::uint8_t> marked(static_cast<std::size_t>(cols) * rows, 0);
    long count = 0;
    for (const PixelRect& r : dirty) {
        if (r.Empty())
            continue;
        for (int ty = r.y0 / kTile; ty <= (r.y1 - 1) / kTile; ++ty)
            for (int tx = r.x0 / kTile; tx <= (r.x1 - 1) / kTile; ++tx) {
                auto& m = marked[static_cast<std::size_t>(ty) * cols + tx];
                count += m == 0;
                m = 1;
            }
    }
    if (count * 10 > static_cast<long>(marked.size()) * 7)
        return { whole };
    // Runs of marked tiles in a row; a run under the same run of the row above extends it.
    std::vector<PixelRect> areas;
    std::vector<std::pair<int, std::size_t>> open; // run start column -> its rectangle, for the row above
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<std::pair<int, std::size_t>> next;
        for (int tx = 0; tx < cols;) {
            if (!marked[static_cast<std::size_t>(ty) * cols + tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols && marked[static_cast<std::size_t>(ty) * cols + end])
                ++end;
            const int x0 = tx * kTile, x1 = std::min(end * kTile, m_width), y1 = std::min((ty + 1) * kTile, m_height);
            std::size_t index = areas.size();
            for (const auto& [start, i] : open)
                if (start == tx && areas[i].x1 == x1)
                    index = i;
            if (index == areas.size())
                areas.push_back({ x0, ty * kTile, x1, y1 });
            else
                areas[index].y1 = y1;
            next.emplace_back(tx, index);
            tx = end;
        }
        open = std::move(next);
    }
    return areas;
}

// What an area draws: from the topmost item that covers it solid (what is under that is hidden), what reaches
// into it, less what lies wholly under a solid item drawn after it (board cells under a lifted block, say).
void Renderer::PlanPart(const std::vector<RenderItem>& items, std::vector<Drawn>& now, PixelRect area, Part& part)
{
    part.area = area;
    part.items.clear();
    part.onCaller = false;
    // Only what reaches into some part drawn again can reach into this one (a solid item's solid lies within it).
    const std::vector<std::uint32_t>& reaching = m_reaching;
    std::size_t first = 0;
    for (std::size_t k = m_reachingSolid.size(); k > 0; --k) {
        const PixelRect& s = now[reaching[m_reachingSolid[k - 1]]].solid;
        if (s.x0 <= area.x0 && s.y0 <= area.y0 && s.x1 >= area.x1 && s.y1 >= area.y1) {
            first = m_reachingSolid[k - 1] + 1;
            break;
        }
    }
    part.fill = first == 0;
    if (first > 0)
        --first;
    std::vector<std::uint32_t>& touching = m_touching;
    std::vector<std::pair<std::uint32_t, PixelRect>>& solids = m_solids;
    auto within = [&area](PixelRect r) {
        return PixelRect { std::max(r.x0, area.x0), std::max(r.y0, area.y0), std::min(r.x1, area.x1), std::min(r.y1, area.y1) };
    };
    // Which reach into the area, kept without a branch: whether each does is a toss-up.
    touching.resize(reaching.size() - first);
    std::size_t count = 0;
    for (std::size_t k = first; k < reaching.size(); ++k) {
        const PixelRect& b = m_reachingBounds[k];
        touching[count] = reaching[k];
        count += b.Overlaps(area);
    }
    touching.resize(count);
    solids.clear();
    for (const std::uint32_t i : touching)
        if (const PixelRect s = within(now[i].solid); !s.Empty())
            solids.emplace_back(i, s);

    std::size_t nextSolid = 0;
    for (const std::uint32_t i : touching) {
        while (nextSolid < solids.size() && solids[nextSolid].first <= i)
            ++nextSolid;
        const PixelRect b = within(now[i].bounds);
        bool hidden = false;
        for (std::size_t k = nextSolid; k < solids.size() && !hidden; ++k) {
            const PixelRect& s = solids[k].second;
            hidden = s.x0 <= b.x0 && s.y0 <= b.y0 && s.x1 >= b.x1 && s.y1 >= b.y1;
        }
        if (hidden)
            continue;
        part.items.push_back(i);
        if (Prepare(items[i], now[i]))
            part.onCaller = true;
    }
}

// A band of a part's rows (or all of them) with the part's list: what the part hides, its bands hide too.
void Renderer::DrawPart(Pen& pen, const std::vector<RenderItem>& items, const std::vector<Drawn>& now, const Part& part, PixelRect band,
    std::uint32_t background)
{
    pen.area = band;
    if (part.fill) {
        auto* row = static_cast<Uint8*>(m_target->pixels) + std::ptrdiff_t(band.y0) * m_target->pitch;
        for (int y = band.y0; y < band.y1; ++y, row += m_target->pitch)
            std::fill_n(reinterpret_cast<Uint32*>(row) + band.x0, band.x1 - band.x0, background);
    }
    for (const std::uint32_t i : part.items) {
        const PixelRect& b = now[i].bounds;
        if (!b.Overlaps(band))
            continue;
        const RenderItem& item = items[i];
        SetClip(pen, item);
        if (item.kind == RenderItem::Kind::Text)
            DrawText(pen, item, now[i]);
        else
            DrawImage(pen, item, now[i]);
    }
}

void Renderer::SetDrawThreads(int threads)
{
    m_drawThreads = std::max(threads, 0);
    m_pool.reset();
}

WorkerPool* Renderer::Pool()
{
    if (m_drawThreads < 0) {
        const int processors = static_cast<int>(std::thread::hardware_concurrency());
        m_drawThreads = std::clamp(processors - 1, 0, 3);
    }
    if (m_drawThreads == 0)
        return nullptr;
    if (!m_pool) {
        m_pool = std::make_unique<WorkerPool>(m_drawThreads);
        m_pens.resize(static_cast<std::size_t>(m_drawThreads) + 1);
    }
    return m_pool.get();
}

// The parts are disjoint, and a pixel comes out the same whichever thread draws it and however its part is cut:
// so a busy frame's parts are cut into bands of rows that the pool's threads and this one draw side by side.
// The rows of a part that hold something drawn through the software renderer are drawn here, whole.
void Renderer::DrawParts(const std::vector<RenderItem>& items, const std::vector<Drawn>& now, std::uint32_t background)
{
    // Less than this is drawn sooner than the threads wake.
    constexpr long kShared = 48 * 1024, kBand = 4 * 1024;
    m_shared.clear();
    m_callers.clear();
    long shared = 0;
    auto share = [&](std::uint32_t part, PixelRect rows) {
        if (!rows.Empty())
            m_shared.emplace_back(part, rows), shared += rows.Area();
    };
    for (std::uint32_t p = 0; p < m_parts.size(); ++p) {
        const PixelRect& a = m_parts[p].area;
        if (!m_parts[p].onCaller) {
            share(p, a);
            continue;
        }
        int y0 = a.y1, y1 = a.y0;
        for (const std::uint32_t i : m_parts[p].items)
            if (now[i].onCaller)
                y0 = std::min(y0, now[i].bounds.y0), y1 = std::max(y1, now[i].bounds.y1);
        y0 = std::max(y0, a.y0), y1 = std::min(y1, a.y1);
        share(p, { a.x0, a.y0, a.x1, y0 });
        m_callers.emplace_back(p, PixelRect { a.x0, y0, a.x1, y1 });
        share(p, { a.x0, y1, a.x1, a.y1 });
    }
    WorkerPool* pool = shared >= kShared ? Pool() : nullptr;
    m_drewSideBySide = pool != nullptr;
    if (!pool) {
        for (const auto* pieces : { &m_callers, &m_shared })
            for (const auto& [part, rows] : *pieces)
                DrawPart(m_pens[0], items, now, m_parts[part], rows, background);
        SDL_RenderFlush(m_renderer);
        return;
    }
    // A few bands for each thread, of about the same size, so that threads with light ones take more.
    const long band = std::max(kBand, shared / (4L * (pool->Threads() + 1)));
    m_bands.clear();
    for (const auto& [part, a] : m_shared) {
        const int rows = a.y1 - a.y0;
        const int cuts = static_cast<int>(std::clamp<long>(a.Area() / band, 1, rows));
        for (int k = 0; k < cuts; ++k)
            m_bands.emplace_back(part, PixelRect { a.x0, a.y0 + rows * k / cuts, a.x1, a.y0 + rows * (k + 1) / cuts });
    }
    pool->Start(static_cast<int>(m_bands.size()), [&](int task, int lane) {
        const auto& [part, rows] = m_bands[static_cast<std::size_t>(task)];
        DrawPart(m_pens[static_cast<std::size_t>(lane)], items, now, m_parts[part], rows, background);
    });
    for (const auto& [part, rows] : m_callers)
        DrawPart(m_pens[0], items, now, m_parts[part], rows, background);
    SDL_RenderFlush(m_renderer);
    pool->Finish();
}

void Renderer::Render(const std::vector<RenderItem>& items, Color background)
{
    if (!m_renderer)
        return;
    ++m_frames;
    // A frame after a busy one is likely busy too: the threads wake while the frame is worked out.
    if (m_drewSideBySide && m_pool)
        m_pool->Wake();
    std::vector<Drawn> now(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        now[i].hash = Hash(items[i]);
    if (!(background == m_background))
        Invalidate();
    m_background = background;
    SortByHash(now, m_byHash);
    MatchPrevious(now, m_byHash);
    m_reusePrevious = m_havePrevious && m_dropped == m_previousDropped && m_text.Generation() == m_previousFonts;
    // An item as it was covers the pixels it covered (a label's measured in the same fonts).
    for (std::size_t i = 0; i < items.size(); ++i)
        now[i].bounds = m_reusePrevious && now[i].before != kNotBefore ? m_previous[now[i].before].bounds : PixelBounds(items[i]);
    m_redrawn = Damage(now);
    const std::vector<PixelRect>& areas = m_redrawn;
    m_reaching.clear();
    for (std::size_t i = 0; i < items.size() && !areas.empty(); ++i)
        if ((now[i].touches = Touches(now[i].bounds)))
            m_reaching.push_back(static_cast<std::uint32_t>(i));
    LookUpPictures(items, now);
    // Only what is drawn again needs to know what it hides.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (now[i].touches)
            now[i].solid = SolidRect(items[i], now[i]);
    m_reachingBounds.clear();
    m_reachingSolid.clear();
    for (std::size_t k = 0; k < m_reaching.size(); ++k) {
        const Drawn& d = now[m_reaching[k]];
        m_reachingBounds.push_back(d.bounds);
        if (!d.solid.Empty())
            m_reachingSolid.push_back(static_cast<std::uint32_t>(k));
    }
    m_parts.resize(areas.size());
    m_pixelsRedrawn = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        PlanPart(items, now, areas[i], m_parts[i]);
        m_pixelsRedrawn += static_cast<std::uint64_t>(areas[i].Area());
    }
    const SDL_Color bg = ToSdl(background);
    DrawParts(items, now, SDL_MapRGBA(m_target->format, bg.r, bg.g, bg.b, 255));
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
    m_previous = std::move(now);
    m_previousByHash.swap(m_byHash);
    m_havePrevious = true;
    if (m_frames % 120 == 0)
        EvictUnused();
    EvictOverBudget();
    m_previousDropped = m_dropped;
    m_previousFonts = m_text.Generation();
}

} // namespace tessivo
