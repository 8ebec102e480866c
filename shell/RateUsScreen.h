#pragma once

#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>

namespace tessivo {

class RateUs_Manage;

// What the four rate-us popups share: while one is up the rate-us keeper knows
// a rate-us screen shows, and when it goes the answer it holds is recorded.
// Its state appears in the driver's dump under the screen's name.
class RateUsScreen : public ScreenBase {
protected:
    RateUsScreen();

    void OnEnable() override;
    void OnDisable() override;

    virtual void Opened() {}
    virtual void Record(RateUs_Manage& keeper) = 0;
    virtual nlohmann::json State() = 0;

    // A rate button: the store page, and the level-complete count starts again.
    static void Rate();
    static void AddNoThanks();
};

} // namespace tessivo
