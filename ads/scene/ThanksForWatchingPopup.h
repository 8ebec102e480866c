#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <string>

namespace tessivo {

class GameObject;
class Locale_FormattedText;
class Text;

// "ThanksForWatchingPopup": confirms what a video paid (the spawner has
// credited it already). The coin balance counts up to the new total while
// coins fly to it; OK closes it and goes on where the asking screen left off.
class ThanksForWatchingPopup final : public ScreenBase {
public:
    ThanksForWatchingPopup();

    static const PropertyTable& Properties();

    Link<Text> txtCoinValue, txt_BombValue, txt_RotateValue, coinText;
    Link<Locale_FormattedText> txtCoinCredite;
    Link<GameObject> coinAnimObj, coinContainer;
    std::string popupOpenSound = "popup_open", CoinCollectSound = "coin_collect";

    // Set by the spawner at once, before the opening step.
    int coinValue = 0, rotateCounts = 0, bombCounts = 0;
    std::string parentScreen;
    int curValue = 0; // the balance being shown

    void SetMessage();
    void OnOkButtonPressed() { Run("OnOkButton"); }
    // Opens the popup with what was credited.
    static ThanksForWatchingPopup* Open(int coins, int rotate, int bomb, const std::string& parent);

protected:
    void Start() override;

private:
    void ShowRows();
    void CountUp(int step, int counted);
    void CoinFlight(int left);
    void OnOkButton();
    void ShowBalance(int value);
};

} // namespace tessivo
