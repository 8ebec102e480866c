#include "platform/render/Renderer.h"

#include "core/Log.h"
#include "platform/render/Blend.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessivo {

namespace {
Uint8 To8(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return { To8(c.r), To8(c.g), To8(c.b), To8(c.a) }; }

// Point of the item's quad at (u, v), 0..1 from its top left.
SDL_FPoint At(const RenderItem& item, float u, float v)
{
    const Vec2 top = Vec2::Lerp(item.quad[0], item.quad[1], u);
    const Vec2 bottom = Vec2::Lerp(item.quad[3], item.quad[2], u);
    const Vec2 p = Vec2::Lerp(top, bottom, v);
    return { p.x, p.y };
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
    m_target = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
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
    auto& cached = m_textures[std::move(stored)] = CachedTexture { std::move(surface), nullptr, w, h, m_frames, opaque };
    return &cached;
}

SDL_Texture* Renderer::GpuTexture(CachedTexture& cached)
{
    if (!cached.texture) {
        cached.texture = SDL_CreateTextureFromSurface(m_renderer, cached.pixels.get());
        if (cached.texture)
            SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        else
            Log::Error("render: cannot make a texture: ", SDL_GetError());
    }
    return cached.texture;
}

void Renderer::Release(CachedTexture& cached)
{
    if (cached.texture)
        SDL_DestroyTexture(cached.texture);
    cached = {};
}

// Our own blit for the common case (axis-aligned, nearest sampling): SDL's
// blending blitters round differently and work through the general path; ours
// copies solid rows whole and blends the rest several pixels at a time.
void Renderer::Blit(const CachedTexture& source, const Cell& cell, int x0, int y0, int x1, int y1, Color color)
{
    const int cx0 = std::max(x0, m_clipX0), cy0 = std::max(y0, m_clipY0);
    const int cx1 = std::min(x1, m_clipX1), cy1 = std::min(y1, m_clipY1);
    if (cx1 <= cx0 || cy1 <= cy0)
        return;
    const SDL_Surface* src = source.pixels.get();
    const blend::Tint tint { To8(color.r), To8(color.g), To8(color.b), To8(color.a) };
    const bool plain = !tint.Tinted() && !tint.Faded();
    const float sx = (cell.s1 - cell.s0) / static_cast<float>(x1 - x0);
    const float sy = (cell.t1 - cell.t0) / static_cast<float>(y1 - y0);
    const int sMin = std::clamp(static_cast<int>(std::floor(cell.s0)), 0, src->w - 1);
    const int sMax = std::clamp(static_cast<int>(std::ceil(cell.s1)) - 1, sMin, src->w - 1);
    const int tMin = std::clamp(static_cast<int>(std::floor(cell.t0)), 0, src->h - 1);
    const int tMax = std::clamp(static_cast<int>(std::ceil(cell.t1)) - 1, tMin, src->h - 1);
    const int n = cx1 - cx0;
    // One to one (the usual case: pictures are rasterised at the size drawn): a
    // picture row is used as it is, from this column on.
    const int first = static_cast<int>(cell.s0 + (cx0 - x0 + 0.5f) * sx);
    const bool unit = sx == 1.0f && first >= sMin && first + n - 1 <= sMax;
    thread_local std::vector<int> columns;
    thread_local std::vector<Uint32> gathered;
    if (!unit) {
        columns.resize(n);
        gathered.resize(n);
        for (int x = cx0; x < cx1; ++x)
            columns[x - cx0] = std::clamp(static_cast<int>(cell.s0 + (x - x0 + 0.5f) * sx), sMin, sMax);
    }
    int lastT = -1;
    for (int y = cy0; y < cy1; ++y) {
        const int t = std::clamp(static_cast<int>(cell.t0 + (y - y0 + 0.5f) * sy), tMin, tMax);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(m_target->pixels) + y * m_target->pitch) + cx0;
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + t * src->pitch);
        if (source.opaque && plain) {
            if (unit) {
                std::memcpy(out, row + first, static_cast<std::size_t>(n) * 4);
            } else if (t == lastT) {
                // A stretched backdrop: a row that samples the picture row of the one above is that row again.
                std::memcpy(out, reinterpret_cast<Uint8*>(out) - m_target->pitch, static_cast<std::size_t>(n) * 4);
            } else {
                for (int i = 0; i < n; ++i)
                    out[i] = row[columns[i]];
            }
            lastT = t;
            continue;
        }
        const Uint32* in = row + first;
        if (!unit) {
            for (int i = 0; i < n; ++i)
                gathered[i] = row[columns[i]];
            in = gathered.data();
        }
        if (plain)
            blend::Over(out, in, n);
        else
            blend::TintedOver(out, in, n, tint);
    }
}

Renderer::CachedTexture* Renderer::SpriteTexture(const RenderItem& item, float width, float height, bool grey,
    const ArtLibrary::Sprite*& sprite)
{
    sprite = item.sprite.empty() ? nullptr : m_art.Find(item.sprite);
    if (!sprite) {
        const KeyView key { "", 0, 0, 0, grey ? Source::GreyWhite : Source::White };
        CachedTexture* cached = Cached(key);
        return cached ? cached : Keep(key, m_white, grey);
    }
    int w = static_cast<int>(std::lround(width));
    int h = static_cast<int>(std::lround(height));
    if (item.type == RenderItem::ImageType::Sliced && sprite->border.Any()) {
        // Corners drawn one to one at the border scale; the middle stretches.
        w = static_cast<int>(std::lround(sprite->width * item.borderScale));
        h = static_cast<int>(std::lround(sprite->height * item.borderScale));
    }
    if (!sprite->scalable)
        w = sprite->width, h = sprite->height; // a bitmap has its one size
    w = std::max(w, 1);
    h = std::max(h, 1);
    const KeyView key { item.sprite, w, h, sprite->version, grey ? Source::GreySprite : Source::Sprite };
    if (CachedTexture* cached = Cached(key))
        return cached;
    return Keep(key, m_art.SharedPicture(item.sprite, w, h), grey);
}

void Renderer::SetClip(const RenderItem& item)
{
    // The item's own mask, if any, within the part of the frame being drawn.
    int x0 = m_area.x0, y0 = m_area.y0, x1 = m_area.x1, y1 = m_area.y1;
    if (item.clipped) {
        x0 = std::max(x0, static_cast<int>(std::floor(item.clip.x)));
        y0 = std::max(y0, static_cast<int>(std::floor(item.clip.y)));
        x1 = std::min(x1, static_cast<int>(std::ceil(item.clip.x + item.clip.width)));
        y1 = std::min(y1, static_cast<int>(std::ceil(item.clip.y + item.clip.height)));
    }
    const Rect clip { float(x0), float(y0), float(x1 - x0), float(y1 - y0) };
    if (m_clipOn && m_clip == clip)
        return;
    SDL_Rect rect { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
    if (rect.w == 0 || rect.h == 0)
        rect = { -2, -2, 1, 1 }; // an empty mask hides everything (SDL reads 0x0 as "no clip")
    SDL_RenderSetClipRect(m_renderer, &rect);
    m_clipOn = true;
    m_clip = clip;
    m_clipX0 = std::max(0, x0);
    m_clipY0 = std::max(0, y0);
    m_clipX1 = std::min(m_width, x1);
    m_clipY1 = std::min(m_height, y1);
}

void Renderer::DrawCells(const RenderItem& item, CachedTexture& texture, const std::vector<Cell>& cells, Color color)
{
    const SDL_Color c = ToSdl(color);
    if (c.a == 0)
        return;
    if (item.AxisAligned()) {
        const SDL_FPoint origin = At(item, 0, 0);
        const float w = item.quad[1].x - item.quad[0].x, h = item.quad[3].y - item.quad[0].y;
        for (const Cell& cell : cells) {
            // Whole pixels, so neighbouring cells of a nine-slice meet without seams.
            const int x0 = static_cast<int>(std::lround(origin.x + cell.u0 * w)), x1 = static_cast<int>(std::lround(origin.x + cell.u1 * w));
            const int y0 = static_cast<int>(std::lround(origin.y + cell.v0 * h)), y1 = static_cast<int>(std::lround(origin.y + cell.v1 * h));
            if (x1 <= x0 || y1 <= y0 || cell.s1 <= cell.s0 || cell.t1 <= cell.t0)
                continue;
            Blit(texture, cell, x0, y0, x1, y1, color);
        }
        return;
    }
    SDL_Texture* gpu = GpuTexture(texture);
    if (!gpu)
        return;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Cell& cell : cells) {
        const int base = static_cast<int>(vertices.size());
        const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
        vertices.push_back({ At(item, cell.u0, cell.v0), c, { cell.s0 / tw, cell.t0 / th } });
        vertices.push_back({ At(item, cell.u1, cell.v0), c, { cell.s1 / tw, cell.t0 / th } });
        vertices.push_back({ At(item, cell.u1, cell.v1), c, { cell.s1 / tw, cell.t1 / th } });
        vertices.push_back({ At(item, cell.u0, cell.v1), c, { cell.s0 / tw, cell.t1 / th } });
        for (int i : { 0, 1, 2, 0, 2, 3 })
            indices.push_back(base + i);
    }
    SDL_RenderGeometry(m_renderer, gpu, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
        static_cast<int>(indices.size()));
    SDL_RenderFlush(m_renderer); // our own blits come next and must land on top
}

void Renderer::DrawRadial(const RenderItem& item, CachedTexture& texture, Color color)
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
    SDL_Texture* gpu = GpuTexture(texture);
    if (!gpu)
        return;
    SDL_RenderGeometry(m_renderer, gpu, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
        static_cast<int>(indices.size()));
    SDL_RenderFlush(m_renderer);
}

void Renderer::DrawImage(const RenderItem& item)
{
    const float width = Vec2::Distance(item.quad[0], item.quad[1]);
    const float height = Vec2::Distance(item.quad[0], item.quad[3]);
    if (width < 0.5f || height < 0.5f || item.color.a <= 0)
        return;
    const float grey = Clamp01(item.grey);
    for (int pass = 0; pass < 2; ++pass) {
        const bool greyPass = pass == 1;
        if ((!greyPass && grey >= 1) || (greyPass && grey <= 0))
            continue;
        const ArtLibrary::Sprite* sprite = nullptr;
        CachedTexture* texture = SpriteTexture(item, width, height, greyPass, sprite);
        if (!texture)
            continue;
        // The tint fades to its own brightness along with the picture.
        const float lum = 0.3f * item.color.r + 0.59f * item.color.g + 0.11f * item.color.b;
        const Color color = greyPass ? Color(lum, lum, lum, item.color.a * grey) : item.color;
        const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
        if (item.type == RenderItem::ImageType::Filled && item.fillMethod == RenderItem::FillMethod::Radial360) {
            DrawRadial(item, *texture, color);
            continue;
        }
        std::vector<Cell> cells;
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
                        cells.push_back({ us[col], vs[row], us[col + 1], vs[row + 1], ss[col], ts[row], ss[col + 1], ts[row + 1] });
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
        DrawCells(item, *texture, cells, color);
    }
}

void Renderer::DrawText(const RenderItem& item)
{
    if (item.text.empty() || item.color.a <= 0)
        return;
    // Rasterised once per text and style, then drawn from the kept texture.
    const TextStyle& style = item.style;
    const KeyView key { item.text, style.size | (style.bold ? 1 << 16 : 0), style.maxWidth,
        static_cast<std::uint64_t>(style.align) | static_cast<std::uint64_t>(std::lround(style.lineSpacing * 100)) << 8
            | m_text.Generation() << 32, // new fonts (another language's) make new pictures
        Source::Text };
    CachedTexture* texture = Cached(key);
    if (!texture)
        texture = Keep(key, m_text.Render(item.text, style), false);
    if (!texture)
        return;
    const float width = Vec2::Distance(item.quad[0], item.quad[1]);
    const float height = Vec2::Distance(item.quad[0], item.quad[3]);
    const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    float x = item.style.align == TextAlign::Left ? 0 : item.style.align == TextAlign::Right ? width - tw : (width - tw) / 2;
    float y = item.vAlign == RenderItem::VAlign::Top ? 0 : item.vAlign == RenderItem::VAlign::Bottom ? height - th : (height - th) / 2;
    // Whole pixels keep glyphs as the font drew them.
    x = std::round(x);
    y = std::round(y);
    Cell cell { x / width, y / height, (x + tw) / width, (y + th) / height, 0, 0, tw, th };
    DrawCells(item, *texture, { cell }, item.color);
}

void Renderer::EvictUnused()
{
    // Textures of labels and sizes not drawn for a while (a finished animation, a closed screen).
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frames - it->second.lastUsed > 300) {
            Release(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Whether the first item paints every pixel solid, so the clear can be skipped
// (a full-screen backdrop is the first thing of almost every screen).
bool Renderer::CoversTarget(const std::vector<RenderItem>& items)
{
    if (items.empty())
        return false;
    const RenderItem& item = items.front();
    if (item.kind != RenderItem::Kind::Image || item.clipped || item.type != RenderItem::ImageType::Simple || !item.AxisAligned()
        || item.color.a < 1 || item.grey > 0 || item.uv != Rect { 0, 0, 1, 1 })
        return false;
    const Rect bounds = item.Bounds();
    // Edges are rounded to whole pixels when drawn.
    if (std::lround(bounds.x) > 0 || std::lround(bounds.y) > 0 || std::lround(bounds.x + bounds.width) < m_width
        || std::lround(bounds.y + bounds.height) < m_height)
        return false;
    const ArtLibrary::Sprite* sprite = nullptr;
    const CachedTexture* texture = SpriteTexture(item, bounds.width, bounds.height, false, sprite);
    return texture && texture->opaque;
}

std::uint64_t Renderer::Hash(const RenderItem& item) const
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto bytes = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 0x100000001b3ull;
        }
    };
    auto f = [&](float v) { bytes(&v, sizeof v); };
    auto i = [&](int v) { bytes(&v, sizeof v); };
    auto str = [&](const std::string& v) {
        i(static_cast<int>(v.size()));
        bytes(v.data(), v.size());
    };
    i(static_cast<int>(item.kind));
    for (const Vec2& q : item.quad)
        f(q.x), f(q.y);
    f(item.color.r), f(item.color.g), f(item.color.b), f(item.color.a);
    i(item.clipped);
    if (item.clipped)
        f(item.clip.x), f(item.clip.y), f(item.clip.width), f(item.clip.height);
    str(item.sprite);
    i(static_cast<int>(item.type)), f(item.borderScale), i(static_cast<int>(item.fillMethod)), i(static_cast<int>(item.fillOrigin));
    f(item.fillAmount), i(item.fillClockwise), f(item.grey);
    f(item.uv.x), f(item.uv.y), f(item.uv.width), f(item.uv.height);
    str(item.text);
    i(item.style.size), i(item.style.bold), i(item.style.maxWidth), i(static_cast<int>(item.style.align));
    f(item.style.lineSpacing), i(static_cast<int>(item.vAlign));
    if (const ArtLibrary::Sprite* sprite = item.sprite.empty() ? nullptr : m_art.Find(item.sprite))
        bytes(&sprite->version, sizeof sprite->version); // a replaced picture draws anew
    return h;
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
    if (item.clipped) {
        r.x0 = std::max(r.x0, static_cast<int>(std::floor(item.clip.x)));
        r.y0 = std::max(r.y0, static_cast<int>(std::floor(item.clip.y)));
        r.x1 = std::min(r.x1, static_cast<int>(std::ceil(item.clip.x + item.clip.width)));
        r.y1 = std::min(r.y1, static_cast<int>(std::ceil(item.clip.y + item.clip.height)));
    }
    r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, m_width), r.y1 = std::min(r.y1, m_height);
    return r;
}

std::vector<Renderer::PixelRect> Renderer::Damage(const std::vector<Drawn>& now) const
{
    const PixelRect whole { 0, 0, m_width, m_height };
    if (!m_havePrevious)
        return { whole };
    // Items drawn in both frames are matched by their hash, in order; what is
    // left over on either side appeared, went or changed.
    std::unordered_map<std::uint64_t, int> before;
    for (const Drawn& d : m_previous)
        ++before[d.hash];
    std::vector<PixelRect> dirty;
    std::vector<std::uint64_t> keptNow, keptBefore;
    std::unordered_map<std::uint64_t, int> matched;
    for (const Drawn& d : now) {
        auto it = before.find(d.hash);
        if (it != before.end() && it->second > 0) {
            --it->second;
            ++matched[d.hash];
            keptNow.push_back(d.hash);
        } else {
            dirty.push_back(d.bounds);
        }
    }
    for (const Drawn& d : m_previous) {
        auto it = matched.find(d.hash);
        if (it != matched.end() && it->second > 0) {
            --it->second;
            keptBefore.push_back(d.hash);
        } else {
            dirty.push_back(d.bounds);
        }
    }
    // The same items in another order may overlap differently: all of it again.
    if (keptNow != keptBefore)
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

void Renderer::DrawAll(const std::vector<RenderItem>& items, const std::vector<Drawn>& now, Color background, PixelRect area)
{
    m_area = area;
    m_clipOn = false;
    m_pixelsRedrawn += static_cast<std::uint64_t>(area.Area());
    if (!CoversTarget(items)) {
        const SDL_Color bg = ToSdl(background);
        SDL_Rect rect { area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0 };
        SDL_FillRect(m_target, &rect, SDL_MapRGBA(m_target->format, bg.r, bg.g, bg.b, 255));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PixelRect& b = now[i].bounds;
        if (b.x1 <= area.x0 || b.x0 >= area.x1 || b.y1 <= area.y0 || b.y0 >= area.y1)
            continue;
        const RenderItem& item = items[i];
        SetClip(item);
        if (item.kind == RenderItem::Kind::Text)
            DrawText(item);
        else
            DrawImage(item);
    }
    SDL_RenderFlush(m_renderer);
}

void Renderer::Render(const std::vector<RenderItem>& items, Color background)
{
    if (!m_renderer)
        return;
    ++m_frames;
    m_pixelsRedrawn = 0;
    std::vector<Drawn> now(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        now[i] = { Hash(items[i]), PixelBounds(items[i]) };
    if (!(background == m_background))
        Invalidate();
    m_background = background;
    for (const PixelRect& area : Damage(now))
        DrawAll(items, now, background, area);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
    m_previous = std::move(now);
    m_havePrevious = true;
    if (m_frames % 120 == 0)
        EvictUnused();
}

} // namespace tessivo
