#pragma once

#include "engine/Property.h"
#include "shell/RateUsScreen.h"

namespace tessivo {

// "Do you like the game?" Yes leads on to the star rating.
class LikeTheGame final : public RateUsScreen {
public:
    LikeTheGame();

    bool LikedOurGame = false;

    static const PropertyTable& Properties();

protected:
    void Record(RateUs_Manage& keeper) override;
    nlohmann::json State() override;
};

} // namespace tessivo
