/*
 * Carries a tap from a button to the screen's action. On enable the object tree is walked and
 * buttons whose onClick names a declared action are connected; a click then passes the input gate,
 * plays its sound and schedules the action through Invoke, while the taken callback runs at once.
 * Calls from code go the same way by name, with the settings remembered in m_actions. Actions and
 * the state report have to be declared before OnEnable, which connects and registers what is there
 * at that moment.
 */
#include "shell/ScreenBase.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "shell/UIAudioController.h"

namespace tessivo {

namespace {

// An empty name means the tap; nullopt marks an unknown word, which leaves the caller to log it
// and keep the default.
std::optional<ScreenBase::Sound> SoundNamed(const std::string& name)
{
    if (name.empty() || name == "tap")
        return ScreenBase::Sound::Tap;
    if (name == "close")
        return ScreenBase::Sound::Close;
    if (name == "none")
        return ScreenBase::Sound::None;
    return std::nullopt;
}

} // namespace

bool ScreenBase::Run(Component& screen, const std::string& name, std::function<void()> action, const Press& press)
{
    // The gate is asked before this press closes it; in the other order the press would drop
    // itself.
    if (!InputController::canInput())
        return false;
    if (auto* gate = InputController::Instance(); gate && press.gate > 0)
        gate->DisableInputForDelay(press.gate);
    if (auto* audio = UIAudioController::Instance()) {
        if (press.sound == Sound::Tap)
            audio->OnButtonTap();
        else if (press.sound == Sound::Close)
            audio->PlayButtonCloseSound(0.1f);
    }
    // A negative delay stands for the usual one, while 0 is passed on as it is.
    screen.Invoke(name, press.delay < 0 ? Constants::MethodInvokeDelay() : press.delay, std::move(action));
    return true;
}

bool ScreenBase::Run(const std::string& action)
{
    auto it = m_actions.find(action);
    if (it == m_actions.end()) {
        Log::Error(Owner().Name(), ": no action \"", action, "\"");
        return false;
    }
    // If no button names the action, the settings stay unset: this call uses the defaults and the
    // next one searches again.
    if (!it->second.press)
        it->second.press = DeclaredPress(Owner(), action); // asked before the first enable
    return Run(action, it->second, it->second.press.value_or(Press {}));
}

bool ScreenBase::Run(const std::string& name, Declared& declared, const Press& press)
{
    if (!Run(*this, name, declared.call, press))
        return false;
    // Reached only when the gate let the press through, so a dropped tap does not start the
    // immediate part.
    if (declared.taken)
        declared.taken();
    return true;
}

void ScreenBase::Action(std::string name, std::function<void()> action, std::function<void()> taken)
{
    // A name declared twice keeps one entry: the later callbacks replace the earlier ones, while
    // settings already stored stay.
    Declared& declared = m_actions[std::move(name)];
    declared.call = std::move(action);
    declared.taken = std::move(taken);
}

void ScreenBase::ReportState(std::function<nlohmann::json()> state, std::string key)
{
    m_state = std::move(state);
    m_stateKey = std::move(key);
}

void ScreenBase::OnEnable()
{
    ConnectButtons(Owner(), !m_checked);
    m_checked = true;
    if (m_state)
        m_dumpId = DumpRegistry::Add(m_stateKey.empty() ? Owner().Name() : m_stateKey, m_state);
}

void ScreenBase::OnDisable()
{
    m_connections.Clear();
    // Zero means nothing is registered, so a second disable removes nothing.
    if (m_dumpId)
        DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
}

// Inactive parts too: a row shown later still acts. A screen inside this one
// connects its own buttons.
void ScreenBase::ConnectButtons(GameObject& object, bool logUnknown)
{
    // The walk starts at this screen's own object, so finding this screen there must not end it.
    if (ScreenBase* inner = object.GetComponent<ScreenBase>(); inner && inner != this)
        return;
    if (Button* button = object.GetComponent<Button>())
        Connect(*button, logUnknown);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ConnectButtons(*object.Child(i), logUnknown);
}

// Searches in the same order as ConnectButtons, an object before its children, so both settle on
// the same first button.
std::optional<ScreenBase::Press> ScreenBase::DeclaredPress(GameObject& object, const std::string& action) const
{
    if (const ScreenBase* inner = object.GetComponent<ScreenBase>(); inner && inner != this)
        return std::nullopt;
    if (const Button* button = object.GetComponent<Button>(); button && button->Declaration().onClick == action)
        return PressOf(*button, false);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto press = DeclaredPress(*object.Child(i), action))
            return press;
    return std::nullopt;
}

ScreenBase::Press ScreenBase::PressOf(const Button& button, bool logUnknown) const
{
    const Button::Declared& declared = button.Declaration();
    Press press;
    // A negative gate keeps the default of 0.5, while 0 is a real value and replaces it.
    if (declared.gate >= 0)
        press.gate = declared.gate;
    press.delay = declared.delay;
    if (auto sound = SoundNamed(declared.sound))
        press.sound = *sound;
    else if (logUnknown)
        Log::Error(Owner().Name(), ": button ", button.Owner().Path(), " names sound=\"", declared.sound,
            "\"; it plays the tap (tap, close or none)");
    return press;
}

void ScreenBase::Connect(Button& button, bool logUnknown)
{
    const std::string& name = button.Declaration().onClick;
    if (name.empty())
        return;
    auto it = m_actions.find(name);
    if (it == m_actions.end()) {
        if (logUnknown)
            Log::Error(Owner().Name(), ": button ", button.Owner().Path(), " names onClick=\"", name,
                "\", which the screen does not declare; its taps do nothing");
        return;
    }
    const Press press = PressOf(button, logUnknown);
    // If two buttons name one action with gates of 0.5 and 1, a click uses its own button's gate,
    // but a call from code uses the 0.5 of the first.
    if (!it->second.press)
        it->second.press = press;
    m_connections.Add(button.OnClick, [this, action = it->first, press] { Run(action, m_actions[action], press); });
}

} // namespace tessivo
