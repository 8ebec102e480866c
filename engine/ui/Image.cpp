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
        UiChanges::Mark();
    }
}

const SpriteInfo* Image::SpriteData() const { return m_sprite.empty() ? nullptr : Sprites::Find(m_sprite); }

void Image::SetFillAmount(float v)
{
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
    if (m_type == ImageType::Sliced || m_type == ImageType::Tiled)
        return { (info->borderLeft + info->borderRight) * 100 / info->pixelsPerUnit,
                 (info->borderBottom + info->borderTop) * 100 / info->pixelsPerUnit };
    return info->NativeSize();
}

Component* Image::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<Image>();
    CopyGraphicTo(*c);
    c->m_sprite = m_sprite;
    c->m_type = m_type;
    c->m_fillMethod = m_fillMethod;
    c->m_fillAmount = m_fillAmount;
    c->m_fillOrigin = m_fillOrigin;
    c->m_fillClockwise = m_fillClockwise;
    c->m_preserveAspect = m_preserveAspect;
    c->m_fillCenter = m_fillCenter;
    return c;
}

} // namespace tessivo
