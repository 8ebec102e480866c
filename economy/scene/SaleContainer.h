#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Image;

// The main menu's seasonal-sale tile: the sale's title and pictures, and its one automatic opening of the sale.
class SaleContainer final : public Component {
public:
    Link<Image> img50;
    std::string IconTex4; // the paying players' picture, once loaded
    void SetPayingUserDesign(bool paying);
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetTitle();
    void LoadPictures();
    Connections m_connections;
};

} // namespace tessivo
