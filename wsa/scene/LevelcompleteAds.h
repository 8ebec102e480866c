#pragma once

#include "engine/Property.h"
#include "wsa/scene/HouseAds.h"

namespace tessivo {

// The level-complete strip "HouseAds_Levelcomplete", 120 high.
class LevelcompleteAds final : public SpotAdIconRow {
public:
    LevelcompleteAds() : SpotAdIconRow("RedirectHouseAdPopup", false, { 135, 30, 30, 120 }) {}
    static const PropertyTable& Properties();
};

} // namespace tessivo
