#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Tween.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class GameObject;

// The screen "ComboPowerHelpPopup": what the combo power gives, with a hand
// pointing at the combo button, which is lifted above the screen so that the
// next tap reaches it (that tap is the free use and closes this screen).
class ComboPowerHelpPopup final : public ScreenBase {
public:
    ComboPowerHelpPopup();

    static const PropertyTable& Properties();

    // The hand points at target, which draws and takes taps above this screen until it closes.
    void SpawnHandAnimation(GameObject& target, bool landscapeOnly);
    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnCloseButton();
    GameObject* Lifted() const { return m_lifted.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void PutBack();

    Link<GameObject> m_hand;
    Ref<GameObject> m_lifted, m_target;
    float m_press = 0; // 0..1 of the tapping finger
    Tween m_tap;
};

} // namespace tessivo
