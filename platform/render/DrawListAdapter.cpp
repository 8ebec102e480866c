/*
 * Converts the UI's draw items to render items. Both entry points wrap the output vector in a Sink
 * and pass items to Convert, which sends texts to AddText, where one line may give several items,
 * and turns an item of another kind into exactly one. The list form overwrites the vector from its
 * start and trims it at the end, while the single-item form appends. Output follows input order,
 * with a line's shadow and outline copies ahead of the line itself.
 */
#include "engine/ui/Sprites.h"
#include "platform/render/DrawListAdapter.h"

#include "core/Handle.h"
#include "engine/ui/SpriteInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tessivo {

namespace {
bool IsGreyMaterial(const std::string& name)
{
    if (name.empty()) // most graphics have no material
        return false;
    std::string lower(name);
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("grey") != std::string::npos || lower.find("gray") != std::string::npos;
}

// DrawItem corners run lower-left, upper-left, upper-right, lower-right; ours top-left clockwise.
void SetQuad(RenderItem& r, const std::array<Vec2, 4>& screen)
{
    r.quad[0] = screen[1];
    r.quad[1] = screen[2];
    r.quad[2] = screen[3];
    r.quad[3] = screen[0];
}

void PreserveAspect(RenderItem& r, float spriteW, float spriteH)
{
    if (spriteW <= 0 || spriteH <= 0)
        return;
    // Shrink the quad about its centre to the sprite's proportions.
    const Vec2 c = (r.quad[0] + r.quad[2]) * 0.5f;
    const Vec2 across = r.quad[1] - r.quad[0], down = r.quad[3] - r.quad[0];
    const float w = across.Length(), h = down.Length();
    if (w <= 0 || h <= 0)
        return;
    // A 100 by 100 sprite in a 200 by 100 quad has aspect 1 against the quad's 2, so sx is 0.5 and
    // the quad becomes 100 by 100. Scaling along the quad's own edges keeps a rotated quad
    // rotated.
    const float aspect = spriteW / spriteH;
    float sx = 1, sy = 1;
    if (w / h > aspect)
        sx = (h * aspect) / w;
    else
        sy = (w / aspect) / h;
    const Vec2 a = across * (0.5f * sx), d = down * (0.5f * sy);
    r.quad[0] = c - a - d;
    r.quad[1] = c + a - d;
    r.quad[2] = c + a + d;
    r.quad[3] = c - a + d;
}

// Horizontal and vertical fills take 1 as right or top and any other number as left or bottom.
// Other methods use the number as a FillOrigin value (0 Bottom, 1 Right, 2 Top, 3 Left), so the
// order of that enum matters here.
RenderItem::FillOrigin Origin(FillMethod method, int origin)
{
    using O = RenderItem::FillOrigin;
    switch (method) {
    case FillMethod::Horizontal: return origin == 1 ? O::Right : O::Left;
    case FillMethod::Vertical: return origin == 1 ? O::Top : O::Bottom;
    default: return static_cast<O>(std::clamp(origin, 0, 3));
    }
}

// Where converted items go: after those already there, into the room of items a list kept from the last frame
// holds (their strings keep their buffers: a frame converts a few hundred items), then onto the end.
struct Sink {
    std::vector<RenderItem>& out;
    std::size_t used;

    // Assigning over an old item sets every field from like, so no setting survives from the last
    // frame. The returned reference holds until the next call, since emplace_back may move the
    // items.
    RenderItem& Next(const RenderItem& like = {})
    {
        if (used++ == out.size())
            return out.emplace_back(like);
        return out[used - 1] = like;
    }
};

void AddText(const DrawItem& item, Sink& out)
{
    if (item.lines.empty())
        return;
    // Line boxes come in canvas units; map them through the rect's own corners,
    // which the list gives in both spaces.
    const Vec2 w0 = item.world[0], wu = item.world[3] - w0, wv = item.world[1] - w0;
    // The signed area of the rect in canvas units; near zero the rect is collapsed and the mapping
    // below would divide by it.
    const float det = wu.x * wv.y - wu.y * wv.x;
    if (std::fabs(det) < 1e-6f)
        return;
    const Vec2 s0 = item.screen[0], su = item.screen[3] - s0, sv = item.screen[1] - s0;
    // Finds u and v, the point's shares along the bottom and left edges, then applies them to the
    // screen edges. In a 200 by 50 rect, a point 50 across and 25 up gives u 0.25 and v 0.5.
    auto toScreen = [&](float x, float y) {
        const Vec2 d { x - w0.x, y - w0.y };
        const float u = (d.x * wv.y - d.y * wv.x) / det, v = (wu.x * d.y - wu.y * d.x) / det;
        return s0 + su * u + sv * v;
    };
    const float pixelsPerUnit = item.scaleFactor;
    // Alignment values are read as rows of three, so the remainder is the column: 5 gives 2, the
    // right.
    const int column = static_cast<int>(item.alignment) % 3;
    const TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    for (const TextLine& line : item.lines) {
        if (line.text.empty())
            continue;
        RenderItem r;
        r.kind = RenderItem::Kind::Text;
        // A line box's y is its lower edge, so y + height gives the top corners, which come first
        // in the quad.
        r.quad[0] = toScreen(line.box.x, line.box.y + line.box.height);
        r.quad[1] = toScreen(line.box.x + line.box.width, line.box.y + line.box.height);
        r.quad[2] = toScreen(line.box.x + line.box.width, line.box.y);
        r.quad[3] = toScreen(line.box.x, line.box.y);
        r.text = line.text;
        r.style.size = std::max(1, static_cast<int>(std::lround(item.fontSize * pixelsPerUnit)));
        r.style.bold = item.font.find("old") != std::string::npos; // "bold", "Bold"
        r.style.align = align;
        r.clipped = item.clipped;
        r.clip = item.clipScreen;
        if ((item.shadowOffset.x != 0 || item.shadowOffset.y != 0) && item.shadowColor.a > 0) {
            RenderItem shadow = r;
            // The text's own alpha multiplies in, so the shadow fades with it: 0.5 under text at
            // 0.5 is drawn at 0.25.
            shadow.color = item.shadowColor.WithAlpha(item.shadowColor.a * item.color.a);
            // Mapping the offset from the rect's corner makes it turn and scale with the rect;
            // taking s0 away leaves the shift alone.
            const Vec2 shift = toScreen(w0.x + item.shadowOffset.x, w0.y + item.shadowOffset.y) - s0;
            for (Vec2& p : shadow.quad)
                p += shift;
            out.Next(shadow);
        }
        if (item.outlineWidth > 0 && item.outlineColor.a > 0) {
            // Eight shifted copies under the text make the outline; they share one texture.
            const float w = std::max(1.0f, item.outlineWidth * pixelsPerUnit);
            RenderItem shadow = r;
            shadow.color = item.outlineColor.WithAlpha(item.outlineColor.a * item.color.a);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (!dx && !dy)
                        continue;
                    // This shift is in screen pixels along the screen's axes, so unlike the
                    // shadow's it does not turn with the rect.
                    RenderItem& copy = out.Next(shadow);
                    for (Vec2& p : copy.quad)
                        p += Vec2(dx * w, dy * w);
                }
        }
        r.color = item.color;
        out.Next(r);
    }
}

void Convert(const DrawItem& item, Sink& out)
{
    if (item.kind == DrawItem::Kind::Text) {
        AddText(item, out);
        return;
    }
    // Taken after texts have been sent off, because a text may yield no item at all.
    RenderItem& r = out.Next();
    SetQuad(r, item.screen);
    r.color = item.color;
    r.clipped = item.clipped;
    r.clip = item.clipScreen;
    r.sprite = item.sprite;
    r.borderScale = item.scaleFactor;
    if (IsGreyMaterial(item.material))
        r.grey = item.materialParam;
    if (item.kind == DrawItem::Kind::Image) {
        switch (item.imageType) {
        case ImageType::Simple: r.type = RenderItem::ImageType::Simple; break;
        case ImageType::Sliced:
        case ImageType::Tiled: r.type = RenderItem::ImageType::Sliced; break; // tiles drawn stretched
        case ImageType::Filled: r.type = RenderItem::ImageType::Filled; break;
        }
        r.fillMethod = item.fillMethod == FillMethod::Horizontal ? RenderItem::FillMethod::Horizontal
            : item.fillMethod == FillMethod::Vertical           ? RenderItem::FillMethod::Vertical
                                                                : RenderItem::FillMethod::Radial360;
        r.fillOrigin = Origin(item.fillMethod, item.fillOrigin);
        r.fillAmount = item.fillAmount;
        r.fillClockwise = item.fillClockwise;
        // Needs the quad already set, as it shrinks it in place; a sprite that is not found leaves
        // the full rect.
        if (item.preserveAspect && item.imageType != ImageType::Sliced)
            if (const SpriteInfo* info = Sprites::Find(item.sprite))
                PreserveAspect(r, info->width, info->height);
    } else if (item.kind == DrawItem::Kind::RawImage) {
        // The UI's uv rect counts from the bottom; pictures count rows from the top.
        r.uv = { item.uv.x, 1 - (item.uv.y + item.uv.height), item.uv.width, item.uv.height };
    } else if (item.kind == DrawItem::Kind::Particle) {
        // An item with no sprite is drawn as a plain rectangle, hence the circle.
        if (r.sprite.empty())
            r.sprite = "circle";
        r.sizeVaries = true;
    }
}
} // namespace

void ToRenderItems(const DrawItem& item, std::vector<RenderItem>& out)
{
    // Starting at the current size makes every item an append.
    Sink sink { out, out.size() };
    Convert(item, sink);
}

void ToRenderItems(const DrawList& list, std::vector<RenderItem>& out)
{
    Sink sink { out, 0 };
    for (const DrawItem& item : list.items)
        Convert(item, sink);
    // Drops what a longer earlier frame left behind; used is at most the size, so this does not
    // grow the vector.
    out.resize(sink.used);
}

} // namespace tessivo
