#pragma once

#include "engine/Property.h"
#include "shell/RateUsScreen.h"

namespace tessivo {

// "Do you love our game?" answered with a heart, a broken heart, or ask me later.
class LoveOurGame final : public RateUsScreen {
public:
    LoveOurGame();

    bool LikedOurGame = false;

    static const PropertyTable& Properties();

protected:
    void Record(RateUs_Manage& keeper) override;
    nlohmann::json State() override;
};

} // namespace tessivo
