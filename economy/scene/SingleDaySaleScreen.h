/*
 * Declares the popup for one sale offer, with links to its texts and reward objects, a stored
 * offer number and a JSON state dump for inspection.
 */
#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>
#include <string>

namespace tessivo {

class GameObject;
class Text;

// The sale popup of one offer, the one the player's spend level picks.
class SingleDaySaleScreen final : public ScreenBase {
public:
    static constexpr const char* ScreenName = "SingleDaySaleScreen";

    SingleDaySaleScreen();

    Link<Text> txtPercentOff, txtOldPrice, txtSetPercentOff, txtDescription;
    Link<GameObject> price, RewardPanel, discountBadge;
    std::string audio_DiscountBadge;
    std::string lastScreen = "LevelFail", clickedInApp;

    // Goes through Run by name, so an action has to be registered under exactly "OnBackButton" for
    // the close button to work.
    void OnCloseButtonPressed() { Run("OnBackButton"); }
    void OnBackButton();
    nlohmann::json DumpState();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill();
    int m_shownOffer = 0;
};

} // namespace tessivo
