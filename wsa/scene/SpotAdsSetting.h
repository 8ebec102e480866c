#pragma once

#include "engine/Property.h"
#include "wsa/scene/HouseAds.h"

namespace tessivo {

// A scrolling strip of the icons on any screen; it asks through "RedirectionWarningScreen".
class SpotAdsSetting final : public SpotAdIconRow {
public:
    SpotAdsSetting() : SpotAdIconRow("RedirectionWarningScreen", true, {}) {}
    static const PropertyTable& Properties();
};

} // namespace tessivo
