/*
 * Adds the texture name and UV rect to the properties inherited from Graphic. The rect travels as
 * four numbers in the order x, y, width, height.
 */
#include "engine/ui/RawImage.h"

#include "engine/GameObject.h"

namespace tessivo {

const PropertyTable& RawImage::Properties()
{
    using P = PropertyOf<RawImage>;
    static const PropertyTable table = Inherit(Graphic::Properties(), {
        P::Value("texture", &RawImage::Texture, &RawImage::SetTexture),
        P::Value("uv", [](const RawImage& r) { const auto uv = r.UvRect(); return Quad { uv.x, uv.y, uv.width, uv.height }; },
            [](RawImage& r, Quad q) { r.SetUvRect({ q[0], q[1], q[2], q[3] }); }),
    });
    return table;
}

} // namespace tessivo
