#pragma once

#include "engine/Property.h"
#include "engine/ui/Graphic.h"

namespace tessivo {

// A whole texture by name (downloaded artwork, avatars), with a UV rect.
class RawImage final : public Graphic {
public:
    const std::string& Texture() const { return m_texture; }
    void SetTexture(std::string name) { m_texture = std::move(name); UiChanges::Mark(); }
    tessivo::Rect UvRect() const { return m_uv; }
    void SetUvRect(tessivo::Rect uv) { m_uv = uv; UiChanges::Mark(); }

    static const PropertyTable& Properties();

private:
    std::string m_texture;
    tessivo::Rect m_uv { 0, 0, 1, 1 };
};

} // namespace tessivo
