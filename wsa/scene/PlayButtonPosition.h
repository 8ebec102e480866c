#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "wsa/scene/StaticBannerAdsController.h"

namespace tessivo {

// The play button: the record's picture, placement and label look.
class PlayButtonPosition final : public Component {
public:
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const BannerAdDetails& record, BannerAdType shape);
    Connections m_connections;
};

} // namespace tessivo
