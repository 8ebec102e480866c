#pragma once

#include "core/Event.h"
#include "core/Locator.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <vector>

namespace tessivo {

// The coin shop's titles in the seasonal sale's translated title while a sale runs.
class ShopScreenSetSaleTexture final : public Component {
public:
    static ShopScreenSetSaleTexture* Instance() { return Locator::Find<ShopScreenSetSaleTexture>(); }
    std::vector<Link<GameObject>> Title;
    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply();
    Connections m_connections;
};

} // namespace tessivo
