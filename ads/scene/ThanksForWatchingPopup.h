#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <cstdint>
#include <string>

namespace tessivo {

class Button;
class GameObject;
class Locale_FormattedText;
class Text;

// "ThanksForWatchingPopup": confirms what a video paid (the spawner has
// credited it already). The coin balance counts up to the new total while
// coins fly to it; OK closes it and goes on where the asking screen left off.
class ThanksForWatchingPopup final : public Component {
public:
    static const PropertyTable& Properties();

    Link<Text> txtCoinValue, txt_BombValue, txt_RotateValue, coinText;
    Link<Locale_FormattedText> txtCoinCredite;
    Link<GameObject> coinAnimObj, coinContainer;
    Link<Button> btnOk;
    std::string popupOpenSound = "popup_open", CoinCollectSound = "coin_collect";

    // Set by the spawner at once, before the opening step.
    int coinValue = 0, rotateCounts = 0, bombCounts = 0;
    std::string parentScreen;
    int curValue = 0; // the balance being shown

    void SetMessage();
    void OnOkButtonPressed();
    // Opens the popup with what was credited.
    static ThanksForWatchingPopup* Open(int coins, int rotate, int bomb, const std::string& parent);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowRows();
    void CountUp(int step, int counted);
    void CoinFlight(int left);
    void OnOkButton();
    void ShowBalance(int value);

    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
