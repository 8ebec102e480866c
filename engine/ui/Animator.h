#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <map>
#include <string>
#include <vector>

namespace tessivo {

// A small state machine standing in for animation clips: named states with a
// duration, bool parameters, triggers, and transitions. A state that ends
// raises OnStateEnd and follows its exit transition, if any; a looping state
// starts over. Only the timing is modelled: what the panel looks like during
// "Open" is up to whoever listens.
class Animator final : public Component {
public:
    struct State {
        std::string name;
        float duration = 0;
        bool loop = false;
    };
    struct Transition {
        std::string from;       // empty: from any state
        std::string to;
        std::string parameter;  // a bool parameter or a trigger; empty with onExit
        bool value = true;      // the bool value it waits for
        bool onExit = false;    // taken when the state ends
    };

    void AddState(State state);
    void AddTransition(Transition transition);
    const std::string& DefaultState() const { return m_default; }
    void SetDefaultState(const std::string& name) { m_default = name; }
    bool HasState(const std::string& name) const;

    void Play(const std::string& state, float normalizedTime = 0);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    const std::string& CurrentState() const { return m_current; }
    float NormalizedTime() const;
    float Speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }
    bool UnscaledTime() const { return m_unscaled; }
    void SetUnscaledTime(bool on) { m_unscaled = on; }

    Event<const std::string&> OnStateEnter;
    Event<const std::string&> OnStateEnd;

    // Advances by dt seconds (Update does it with the frame's delta).
    void Step(float dt);

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Update() override;

private:
    const State* Find(const std::string& name) const;
    bool TakeTransition(bool atExit);
    void Enter(const std::string& name, float time);

    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    std::map<std::string, bool> m_bools;
    std::map<std::string, bool> m_triggers;
    std::string m_default;
    std::string m_current;
    float m_time = 0;
    float m_speed = 1;
    bool m_unscaled = false;
};

} // namespace tessivo
