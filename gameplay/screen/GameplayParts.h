#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace tessivo {

// The parts of the game screen that the controller works with, named by the
// screen's template (<GameplayParts boardArea="GridPieceContainer" .../>).
class GameplayParts final : public Component {
public:
    RectTransform* boardArea() { return m_boardArea.Get(Owner()); }           // the rectangle the board fits
    RectTransform* boardContainer() { return m_boardContainer.Get(Owner()); } // scaled to the area
    RectTransform* boardSlide() { return m_boardSlide.Get(Owner()); }         // slides the board in
    GameObject* boardRoot() { return m_boardRoot.Get(Owner()); }              // the cells, at the board's scale
    Button* pause() { return m_pause.Get(Owner()); }
    Text* score() { return m_score.Get(Owner()); } // the banked total
    Text* best() { return m_best.Get(Owner()); }
    Text* bestLabel() { return m_bestLabel.Get(Owner()); }
    Image* ring() { return m_ring.Get(Owner()); } // the goal ring's fill
    RectTransform* ringMarker() { return m_ringMarker.Get(Owner()); }
    Image* bird() { return m_bird.Get(Owner()); } // the goal marker tokens fly to
    Text* progressCount() { return m_progressCount.Get(Owner()); }
    Text* goalText() { return m_goalText.Get(Owner()); }
    Image* multiplierFill() { return m_multiplierFill.Get(Owner()); }
    GameObject* multiplierGlow() { return m_multiplierGlow.Get(Owner()); }
    Text* multiplierLabel() { return m_multiplierLabel.Get(Owner()); }
    RectTransform* bottom() { return m_bottom.Get(Owner()); } // the tray
    RectTransform* power() { return m_power.Get(Owner()); }   // powers and the spare slot
    GameObject* slots(int i) { return i == 0 ? m_slot0.Get(Owner()) : i == 1 ? m_slot1.Get(Owner()) : m_slot2.Get(Owner()); }
    GameObject* slotHighlight(int i);
    Button* rotate(int i);
    GameObject* spareContainer() { return m_spareContainer.Get(Owner()); }
    GameObject* spareHighlight() { return m_spareHighlight.Get(Owner()); }
    GameObject* spareParent() { return m_spareParent.Get(Owner()); }
    GameObject* bombHint() { return m_bombHint.Get(Owner()); }
    GameObject* rotateCounter() { return m_rotateCounter.Get(Owner()); }
    GameObject* bombCounter() { return m_bombCounter.Get(Owner()); }
    GameObject* dragParent() { return m_dragParent.Get(Owner()); }
    GameObject* effects() { return m_effects.Get(Owner()); }
    GameObject* levelUp() { return m_levelUp.Get(Owner()); }
    Image* gameplayBackground() { return m_gameplayBackground.Get(Owner()); } // dims all but the board
    GameObject* multiplierBar() { return m_multiplierBar.Get(Owner()); }
    Animator* levelUpAnimator() { return m_levelUpAnimator.Get(Owner()); }
    GameObject* achive() { return m_achive.Get(Owner()); } // the reached goal's panel
    Text* achiveScore() { return m_achiveScore.Get(Owner()); }
    GameObject* reach() { return m_reach.Get(Owner()); } // the next goal's panel
    Text* reachScore() { return m_reachScore.Get(Owner()); }

    // The gift bars around the power buttons: a fill each and the icon gifts land on.
    Image* giftBarFill(bool rotate) { return rotate ? m_rotateBarFill.Get(Owner()) : m_bombBarFill.Get(Owner()); }
    GameObject* giftIcon(bool rotate) { return rotate ? m_rotateGiftIcon.Get(Owner()) : m_bombGiftIcon.Get(Owner()); }
    GameObject* rotatePower() { return m_rotatePower.Get(Owner()); }
    Button* bombButton() { return m_bombButton.Get(Owner()); }
    GameObject* comboPower() { return m_comboPower.Get(Owner()); }
    GameObject* comboBomb() { return m_comboBomb.Get(Owner()); }
    GameObject* comboRotate() { return m_comboRotate.Get(Owner()); }
    // Bomb mode: the panel in the tray's place, the bomb to drag and its picture.
    GameObject* draggingPowers() { return m_draggingPowers.Get(Owner()); }
    GameObject* dragBomb() { return m_dragBomb.Get(Owner()); }
    GameObject* bombRest() { return m_bombRest.Get(Owner()); }
    Image* dim() { return m_dim.Get(Owner()); }            // darkens all but the board
    Canvas* boardCanvas() { return m_boardCanvas.Get(Owner()); } // lifts the board over the dim

    // The tray and the powers move up while a banner shows under them.
    void OnBannerAdsShowing(bool showing);
    void SetSpareHint(bool on);
    // The empty slot's arrow; a parked block hides it.
    void SetSpareArrow(bool on);

    static const PropertyTable& Properties();

private:
    Link<RectTransform> m_boardArea, m_boardContainer, m_boardSlide;
    Link<GameObject> m_boardRoot;
    Link<Button> m_pause;
    Link<Text> m_score, m_best, m_bestLabel;
    Link<Image> m_ring;
    Link<RectTransform> m_ringMarker;
    Link<Image> m_bird;
    Link<Text> m_progressCount, m_goalText;
    Link<Image> m_multiplierFill;
    Link<GameObject> m_multiplierGlow;
    Link<Text> m_multiplierLabel;
    Link<RectTransform> m_bottom, m_power;
    Link<GameObject> m_slot0, m_slot1, m_slot2;
    Link<GameObject> m_spareContainer, m_spareHighlight, m_spareParent, m_spareArrow, m_bombHint;
    Link<GameObject> m_rotateCounter, m_bombCounter;
    Link<GameObject> m_dragParent, m_effects, m_levelUp;
    Link<Image> m_gameplayBackground;
    Link<GameObject> m_multiplierBar;
    Link<Animator> m_levelUpAnimator;
    Link<GameObject> m_achive, m_reach;
    Link<Text> m_achiveScore, m_reachScore;
    Link<Image> m_rotateBarFill, m_bombBarFill;
    Link<GameObject> m_rotateGiftIcon, m_bombGiftIcon, m_rotatePower;
    Link<Button> m_bombButton;
    Link<GameObject> m_comboPower, m_comboBomb, m_comboRotate;
    Link<GameObject> m_draggingPowers, m_dragBomb, m_bombRest;
    Link<Image> m_dim;
    Link<Canvas> m_boardCanvas;
};

} // namespace tessivo
