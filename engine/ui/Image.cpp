/*
 * Keeps an image's sprite name and fill settings, and answers layout's question about its
 * preferred size. The name is resolved to sprite data lazily through SpriteData, which caches the
 * result together with the generation of the sprite table. SetNativeSize and PreferredSize both go
 * through that lookup and cope with an unknown sprite.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"

#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteInfo.h"

namespace tessivo {

void Image::SetSprite(std::string name)
{
    if (name != m_sprite) {
        m_sprite = std::move(name);
        // Zero makes the cached entry stale, so the next SpriteData call looks up the new name
        // even though the table itself has not changed.
        m_infoGeneration = 0;
        UiChanges::Mark();
    }
}

// Asked for every image of every frame drawn: found again only when the sprite or the table changes.
const SpriteInfo* Image::SpriteData() const
{
    if (m_infoGeneration != Sprites::Generation()) {
        // A failed lookup is cached as well: an unknown name stays null without another search
        // until the table's generation moves on.
        m_info = m_sprite.empty() ? nullptr : Sprites::Find(m_sprite);
        m_infoGeneration = Sprites::Generation();
    }
    return m_info;
}

void Image::SetFillAmount(float v)
{
    // Clamped before comparing, so setting 1.5 on a full image marks no change.
    v = Clamp01(v);
    if (v != m_fillAmount) {
        m_fillAmount = v;
        UiChanges::Mark();
    }
}

void Image::SetNativeSize()
{
    const SpriteInfo* info = SpriteData();
    if (!info)
        return;
    RectTransform& rt = Rect();
    // Native size means the rect itself is that size: anchors collapse to one point.
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta(info->NativeSize());
}

Vec2 Image::PreferredSize() const
{
    const SpriteInfo* info = SpriteData();
    if (!info)
        return { 0, 0 };
    // These types can shrink to their borders, so the centre adds nothing. Left 10 and right 20 at
    // 50 pixels per unit give a width of 30 * 100 / 50 = 60.
    if (m_type == ImageType::Sliced || m_type == ImageType::Tiled)
        return { (info->borderLeft + info->borderRight) * 100 / info->pixelsPerUnit,
                 (info->borderBottom + info->borderTop) * 100 / info->pixelsPerUnit };
    return info->NativeSize();
}

const PropertyTable& Image::Properties()
{
    using P = PropertyOf<Image>;
    // The choice names are listed in the same order as the values of their enums.
    static const PropertyTable table = Inherit(Graphic::Properties(), {
        P::Value("sprite", &Image::Sprite, &Image::SetSprite),
        P::Choice("type", &Image::Type, &Image::SetType, { "Simple", "Sliced", "Tiled", "Filled" }),
        P::Choice("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod, { "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360" }),
        P::Value("fillAmount", &Image::FillAmount, &Image::SetFillAmount),
        P::Value("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin),
        P::Value("clockwise", &Image::FillClockwise, &Image::SetFillClockwise),
        P::Value("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect),
        P::Value("fillCenter", &Image::FillCenter, &Image::SetFillCenter),
        P::Action("nativeSize", &Image::SetNativeSize), // after the sprite: it takes the sprite's size
    });
    return table;
}

} // namespace tessivo
