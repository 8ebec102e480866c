#include "engine/ui/RawImage.h"

#include "engine/GameObject.h"

namespace tessivo {

Component* RawImage::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<RawImage>();
    CopyGraphicTo(*c);
    c->m_texture = m_texture;
    c->m_uv = m_uv;
    return c;
}

} // namespace tessivo
