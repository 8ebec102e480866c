#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

// A sale screen's title in the seasonal sale's translated title.
class SpecialSaleTextureSet final : public Component {
public:
    Link<GameObject> Title;
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    Connections m_connections;
};

} // namespace tessivo
