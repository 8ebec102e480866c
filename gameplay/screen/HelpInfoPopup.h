#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/BackVeto.h"
#include "shell/ScreenBase.h"
#include "shell/links/HelpInfoLink.h"

#include <nlohmann/json.hpp>

namespace tessivo {

class Text;

// The screen "HelpInfoPopup": a one-page tip over a dark background that
// points a hand at one button of the screen below and lifts that button above
// the background, so that the player sees it and can still press it. Tips by
// number: 0 customise, 1 turn a block, 2 undo, 3 bomb, 4 fire, 5 goal, and 6
// the level-up panel, which lets the game below play on.
class HelpInfoPopup final : public ScreenBase, public BackVeto, public HelpInfoLink {
public:
    static constexpr int BombTip = 3;
    static constexpr int GoalTip = 5;
    static constexpr int LevelUpTip = 6;

    HelpInfoPopup();
    static HelpInfoPopup* Instance();
    static const PropertyTable& Properties();

    void SetCurrentHelpDetails(int helpNo, GameObject* target, GameObject* landscapeTarget, bool isHandShow) override;
    void OnSkipButtonPressed() { Run("OnSkipButton"); }
    void OnSkipButton() override;
    void TapOnScreen();
    bool OnBackButton() override;

    int currentHelpNo = -1;
    bool isButtonClicked = false; // the back veto lets it go
    GameObject* HandContent() { return m_hand.Get(Owner()); }
    nlohmann::json DumpState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Lift(GameObject* target, bool on);
    void EnableInfoPanel();

    Link<GameObject> m_infoParent, m_levelUpPanel, m_hand, m_tapCatcher, m_blackBg;
    Link<Text> m_text;
    Ref<GameObject> m_target, m_landscapeTarget;
    bool m_handShown = false;
    std::string m_textId;
};

} // namespace tessivo
