/*
 * Runs named states against a clock and moves between them by rules. Update advances the time
 * through Step, which raises OnStateEnd when a state reaches its duration and then looks for an
 * exit transition. SetBool and SetTrigger look for a transition at once, without waiting for a
 * frame. Play, OnEnable and TakeTransition all switch through Enter, the one place that raises
 * OnStateEnter. States are found by name, so transitions and callers refer to them as plain
 * strings.
 */
#include "engine/ui/Animator.h"

#include "core/Log.h"
#include "core/Math.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <cmath>

namespace tessivo {

// The name is the key: adding a second state with a known name replaces the first in place, so its
// position and the default stay as they were. The first state added becomes the default unless one
// was already set.
void Animator::AddState(State state)
{
    for (auto& s : m_states)
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    if (m_default.empty())
        m_default = state.name;
    m_states.push_back(std::move(state));
}

void Animator::AddTransition(Transition t) { m_transitions.push_back(std::move(t)); }

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

const Animator::State* Animator::Find(const std::string& name) const
{
    for (auto& s : m_states)
        if (s.name == name)
            return &s;
    return nullptr;
}

void Animator::Enter(const std::string& name, float time)
{
    // State and time are set before the event, so a listener that asks for the current state gets
    // the new one and may itself call Play.
    m_current = name;
    m_time = time;
    OnStateEnter.Invoke(m_current);
}

void Animator::Play(const std::string& state, float normalizedTime)
{
    const State* s = Find(state);
    if (!s) {
        Log::Warning("Animator on ", Owner().Name(), ": no state \"", state, "\"");
        return;
    }
    // The start point is a share of the duration: 0.25 of a 2 second state starts at 0.5 s, and
    // anything above 1 starts at its end. An unknown state returned above, leaving the current one
    // running.
    Enter(state, Clamp01(normalizedTime) * s->duration);
}

void Animator::SetBool(const std::string& name, bool value)
{
    m_bools[name] = value;
    TakeTransition(false);
}

bool Animator::GetBool(const std::string& name) const
{
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

void Animator::SetTrigger(const std::string& name)
{
    // A trigger stays set until a transition uses it up or ResetTrigger removes it, so one set too
    // early can still fire from a later state.
    m_triggers[name] = true;
    TakeTransition(false);
}

void Animator::ResetTrigger(const std::string& name) { m_triggers.erase(name); }

float Animator::NormalizedTime() const
{
    const State* s = Find(m_current);
    // No current state or a zero duration counts as finished, which also avoids a division by
    // zero.
    if (!s || s->duration <= 0)
        return 1;
    return m_time / s->duration;
}

// Tries the transitions in the order they were added and takes at most one, so an earlier one
// wins. Returns true only when a state was entered. atExit is true only from Step, at the end of a
// state; without it the onExit transitions are passed over.
bool Animator::TakeTransition(bool atExit)
{
    for (const Transition& t : m_transitions) {
        if (!t.from.empty() && t.from != m_current)
            continue;
        if (t.to == m_current && t.from.empty())
            continue; // an any-state transition does not restart the state it leads to
        bool go = false;
        if (t.onExit) {
            // An exit condition reads a bool that was never set as false, so an exit waiting for
            // value false passes without any SetBool call. A waiting trigger of that name passes
            // too.
            go = atExit && (t.parameter.empty() || GetBool(t.parameter) == t.value || m_triggers.count(t.parameter));
        } else if (!t.parameter.empty()) {
            // A trigger goes before a bool of the same name and is used up here. Unlike at an
            // exit, a bool that was never set does not match, even when the transition waits for
            // false.
            if (auto it = m_triggers.find(t.parameter); it != m_triggers.end()) {
                m_triggers.erase(it);
                go = true;
            } else if (auto b = m_bools.find(t.parameter); b != m_bools.end()) {
                go = b->second == t.value;
            }
        }
        if (go && Find(t.to)) {
            if (t.onExit && m_triggers.count(t.parameter))
                m_triggers.erase(t.parameter);
            Enter(t.to, 0);
            return true;
        }
    }
    return false;
}

void Animator::Step(float dt)
{
    if (m_current.empty())
        return;
    const State* s = Find(m_current);
    if (!s)
        return;
    m_time += dt * m_speed;
    // One end per step: a long frame never skips an end event or chains many states.
    if (m_time >= s->duration) {
        // A copy, because a listener may call Play and overwrite m_current while the event is
        // running.
        const std::string ended = m_current;
        OnStateEnd.Invoke(ended);
        if (m_current != ended)
            return; // a listener played something else
        if (!TakeTransition(true)) {
            // The overshoot carries into the next round: a 2 second loop at 2.3 s goes on from 0.3
            // s. Otherwise the time is pinned to the duration, which is what Update checks to stop
            // stepping.
            if (s->loop && s->duration > 0)
                m_time = std::fmod(m_time, s->duration);
            else
                m_time = s->duration;
        }
    }
}

// Each enabling starts again from the default state at time 0 and raises OnStateEnter; without a
// known default the current state stays as it is.
void Animator::OnEnable()
{
    if (!m_default.empty() && Find(m_default))
        Enter(m_default, 0);
}

void Animator::Update()
{
    // A state held at its end (not looping, no exit) raises its end only once.
    const State* s = Find(m_current);
    // From here Play, a bool or a trigger can still move the state on, since those do not depend
    // on Update.
    if (s && !s->loop && m_time >= s->duration)
        return;
    if (s)
        GetScene().KeepAwake(); // a clip may hold still between its keys
    Step(float(m_unscaled ? Time().UnscaledDeltaTime() : Time().DeltaTime()));
}

const PropertyTable& Animator::Properties()
{
    using P = PropertyOf<Animator>;
    const auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
    static const PropertyTable table {
        P::Items("State", { "name", "duration", "loop" },
            [yes](const Animator& a) {
                std::vector<TemplateNode> items;
                for (const State& s : a.m_states)
                    items.push_back(Item("State", { { "name", s.name }, { "duration", FormatNumber(s.duration) }, { "loop", yes(s.loop) } }));
                return items;
            },
            [](Animator& a, const std::vector<TemplateNode>& items) {
                // The old list is cleared first, so applying the property again replaces the
                // states instead of merging with them.
                a.m_states.clear();
                for (const TemplateNode& i : items)
                    a.AddState({ i.String("name"), i.Float("duration", 0), i.Bool("loop", false) });
            }),
        P::Items("Transition", { "from", "to", "parameter", "value", "onExit" },
            [yes](const Animator& a) {
                std::vector<TemplateNode> items;
                for (const Transition& t : a.m_transitions)
                    items.push_back(Item("Transition", { { "from", t.from }, { "to", t.to }, { "parameter", t.parameter },
                        { "value", yes(t.value) }, { "onExit", yes(t.onExit) } }));
                return items;
            },
            [](Animator& a, const std::vector<TemplateNode>& items) {
                a.m_transitions.clear();
                for (const TemplateNode& i : items)
                    a.AddTransition({ i.String("from"), i.String("to"), i.String("parameter"), i.Bool("value", true), i.Bool("onExit", false) });
            }),
        P::Value("default", &Animator::DefaultState, &Animator::SetDefaultState), // after the states: the first one is the default until then
        P::Value("speed", &Animator::Speed, &Animator::SetSpeed),
        P::Value("unscaledTime", &Animator::UnscaledTime, &Animator::SetUnscaledTime),
    };
    return table;
}

} // namespace tessivo
