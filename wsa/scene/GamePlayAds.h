#pragma once

#include "engine/Property.h"
#include "wsa/scene/HouseAds.h"

namespace tessivo {

// The gameplay strip "HouseAds", 100 high.
class GamePlayAds final : public SpotAdIconRow {
public:
    GamePlayAds() : SpotAdIconRow("RedirectHouseAdPopup", true, { 105, 0, 40, 100 }) {}
    static const PropertyTable& Properties();
};

} // namespace tessivo
