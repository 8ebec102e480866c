#pragma once

#include "core/Math.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Tween.h"
#include "shell/BackVeto.h"
#include "shell/ScreenBase.h"
#include "shell/TapOnScreenTarget.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tessivo {

class Text;

// The screen "SliderHelpInfoPopup": the tutorial's panel over the game. It
// shows a step's text with a skip button, and a hand that again and again
// drags a see-through copy of the step's block to where it belongs, or taps a
// block's turn button. The game plays on under it; the game controller drives
// it and hears back when a step is skipped.
class SliderHelpInfoPopup final : public ScreenBase, public BackVeto, public TapOnScreenTarget {
public:
    SliderHelpInfoPopup();

    static SliderHelpInfoPopup* Instance();
    static const PropertyTable& Properties();

    // A step's drag demonstration: the copy of `block` goes to the board cell
    // `targetCell` (an index into the board's cells), or to `destination` when
    // given. Without isGameplayLevelHelp it is bomb mode's: the copy of the bomb
    // goes to the board's centre cell, whose blast area lights up.
    void ShowHandDragging(GameObject& block, bool isGameplayLevelHelp, int currentTutorialLevel, GameObject* destination,
                          int targetCell);
    // The hand taps a block's turn button.
    void ShowHandOnRotateButton(GameObject& button, int currentTutorialLevel);
    // The gift tutorial's texts: where the gift block's gift goes, and what the gift bars give.
    void ShowGiftBlockTutorialHelp(int levelNo);
    void ShowGiftBlockRewardHelp(int levelNo);
    void DisableSkipButton_Level();
    // Bomb mode's overlay without its help: nothing shows, the back key still puts the bomb away.
    void HideTexts() { ShowPanel(false, false, false); }
    // Bomb mode's: the free bomb of a continue cannot be put away.
    void DisableSkipButton();
    // The demonstration stops while the player holds a block, and starts again when it goes back.
    void PauseDemonstration();
    void ResumeDemonstration();

    void OnSkipButtonPressed() { Run("OnSkipButton"); }
    void OnSkipButton();
    bool OnBackButton() override;
    void TapOnScreen() override;

    int tutorialLevel = 0;
    bool isButtonClicked = false; // closed by a button or by the game: the back veto lets it go
    bool canSkipBombPower = false; // the back key puts the bomb away

    nlohmann::json DumpState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void SetText(const std::string& id);
    void ShowPanel(bool panel, bool skip, bool ok);
    void MovePanelTo(Link<GameObject>& place);
    void StartDemonstration(float firstDelay);
    void DraggingHand_LevelHelp();
    void ClearDemonstration();
    Vec2 TargetWorld() const;

    Link<GameObject> m_panel, m_skip, m_ok, m_hand, m_demo, m_overPowers, m_overBoard;
    Link<Text> m_text;
    std::string m_currentTag;
    Ref<GameObject> m_block, m_destination, m_button;
    Ref<GameObject> m_copy;
    int m_targetNo = -1;
    bool m_bomb = false; // the demonstration is the bomb's
    float m_press = 0;   // 0..1 of the tapping finger on the turn button
    bool m_demoPaused = false;
    Tween m_tap;
};

} // namespace tessivo
