#pragma once

#include "ads/AdPlacement.h"
#include "core/Event.h"
#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Tween.h"

#include <string>
#include <vector>

namespace tessivo {

class GameObject;

// The game screen's power controls: the combo power (its help the first
// time, one free use, then a rewarded video for each), and the attention
// loops that wobble the power buttons and make the tray's turn buttons glow.
class GameplayUIHandler final : public Component {
public:
    static const PropertyTable& Properties();

    void OnComboPowerButtonPressed();
    void OnComboWatchVideo();
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    void DisableComboPower();
    void StopPowersAnim();

    // "help" (never pressed), "free" (the free use is next), "video", or "hidden".
    std::string ComboState();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine PowerHighlightAnim();
    Routine RotateButtonsHighlightAnim();
    void ShowComboLook();
    void Wobble(GameObject& button, bool on);
    GameObject* RotateButton(int slot);

    Link<GameObject> m_comboPower, m_bombPower, m_rotate0, m_rotate1, m_rotate2;
    Link<GameObject> m_videoIcon, m_freeText;
    std::vector<int> m_rndNo;       // the wobble loop's bag of buttons left this cycle
    std::vector<int> m_rndNoRotate; // the glow loop's bag of slots
    Random m_random;
    Tween m_wobble;
    Tween m_glow;
    bool m_comboUsed = false;
    Connections m_connections;
};

} // namespace tessivo
