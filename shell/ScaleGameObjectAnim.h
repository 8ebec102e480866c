#pragma once

#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/Tween.h"

namespace tessivo {

class GameObject;
class RectTransform;

// The content panel of a screen: invisible until it pops up when the screen
// opens, shrinks away when it closes. Only the scale moves; the stack alone
// decides whether the screen is hidden or destroyed.
class ScaleGameObjectAnim final : public Component {
public:
    RectTransform* currentTransform() const;

    void DoScaleUpAnim(float delay);
    // objToDestroy is the closing screen; it is never destroyed from here,
    // because a prespawned screen must survive its close.
    void DoScaleDownAnim(GameObject& objToDestroy, float delay);

    static const PropertyTable& Properties();

protected:
    void Awake() override;

private:
    // The backdrop next to the panel: its sibling, or a child of its grandparent.
    class FadeGameObjectAnim* Backdrop() const;

    Tween m_tween;
};

} // namespace tessivo
