/*
 * Builds image and text items from upright rectangles, and tells whether an item's quad is upright
 * and which rectangle encloses it.
 */
#include "platform/render/RenderItem.h"

namespace tessivo {

RenderItem RenderItem::Box(Rect r, Color color, std::string sprite)
{
    RenderItem item;
    item.quad[0] = { r.x, r.y };
    item.quad[1] = { r.x + r.width, r.y };
    item.quad[2] = { r.x + r.width, r.y + r.height };
    item.quad[3] = { r.x, r.y + r.height };
    item.color = color;
    item.sprite = std::move(sprite);
    return item;
}

RenderItem RenderItem::Label(Rect r, std::string text, int size, Color color)
{
    RenderItem item = Box(r, color);
    item.kind = Kind::Text;
    item.text = std::move(text);
    item.style.size = size;
    return item;
}

// Edges may be off by just under a hundredth of a pixel, which absorbs rounding from the mapping.
// A mirrored quad, with its right edge left of its left one, is refused.
bool RenderItem::AxisAligned() const
{
    constexpr float eps = 0.01f;
    return std::fabs(quad[0].y - quad[1].y) < eps && std::fabs(quad[3].y - quad[2].y) < eps
        && std::fabs(quad[0].x - quad[3].x) < eps && std::fabs(quad[1].x - quad[2].x) < eps
        && quad[1].x >= quad[0].x && quad[3].y >= quad[0].y;
}

// A diamond with corners (5, 0), (10, 5), (5, 10) and (0, 5) gives x 0, y 0 and a size of 10 by
// 10.
Rect RenderItem::Bounds() const
{
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    for (const Vec2& p : quad) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

} // namespace tessivo
