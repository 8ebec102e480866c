#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class RawImage;

// A raw image showing one of the sale's pictures, at its own size except the timer's backdrop.
class SaleTextureSet final : public Component {
public:
    Link<RawImage> _rawImage;
    std::string ImgName;
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
