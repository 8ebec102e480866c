#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Animator;
class GameObject;

// On the level-up panels' object: plays each state of their animator as the
// panels moving in and out, and when the closing state ends tells the game
// the sequence is over (the next frame).
class AnimatorController final : public Component {
public:
    static const PropertyTable& Properties();

    std::string closingState = "Reach_Out"; // the state whose end is the animation's closing event

    void ExitFromAnim();
    void DisableAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnState(const std::string& state);

    Link<GameObject> m_achive, m_reach, m_reachBoard, m_reachRibbon;
    Connections m_connections;
};

} // namespace tessivo
