#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Image;
class RectTransform;

// An image of the menu, the loading screen or the side panels in the sale's theme while its window runs.
class SaleThemeTextureSet final : public Component {
public:
    Link<Image> _Image;
    std::string ImgName;
    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    RectTransform* m_rect = nullptr;
    RectTransform* m_parentRect = nullptr;
};

} // namespace tessivo
