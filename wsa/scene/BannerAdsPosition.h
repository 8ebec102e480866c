#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/Tween.h"
#include "wsa/scene/StaticBannerAdsController.h"

namespace tessivo {

// The panel of the banner: anchored, slid in and scaled as the controller asks.
class BannerAdsPosition final : public Component {
public:
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Place(MyVerticalAlignment vertical, MyHorizontalAlignment horizontal, BannerAdType shape, Vec2 position, float scale);
    Connections m_connections;
    Tween m_slide;
};

} // namespace tessivo
