#pragma once

#include "engine/Property.h"
#include "shell/RateUsScreen.h"

namespace tessivo {

// Rate us on the store page, or no thanks.
class RateUsPopup final : public RateUsScreen {
public:
    RateUsPopup();

    bool isLikedGame = false;

    static const PropertyTable& Properties();

protected:
    void Record(RateUs_Manage& keeper) override;
    nlohmann::json State() override;
};

} // namespace tessivo
