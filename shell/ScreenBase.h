#pragma once

#include "core/Event.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tessivo {

class Button;

// What every screen shares. Its template declares what each button does:
//
//   <Button onClick="OnPlayButton" gate="0.5" sound="tap" delay="0.5"/>
//
// and the screen names its actions once (Action("OnPlayButton", ...)). While
// the screen is enabled the base connects every declared button under it, and
// a click then counts only while the input gate is open: it closes the gate
// for `gate` seconds (0 leaves it open), plays the sound (tap, close or none)
// and runs the action after `delay` seconds of game time. The base also holds
// the screen's other connections and reports its state to the driver's dump.
class ScreenBase : public Component {
public:
    enum class Sound { Tap, Close, None };
    struct Press {
        float gate = 0.5f;
        Sound sound = Sound::Tap;
        float delay = -1; // the game's usual delay
    };

    // A click on a button declaring the action: false when the gate dropped it.
    // From code it takes the settings of the first button that declares it.
    bool Run(const std::string& action);

    // The press itself, for a screen not on the base yet.
    static bool Run(Component& screen, const std::string& name, std::function<void()> action, const Press& press);

protected:
    ScreenBase() = default;

    // Names an action a template's onClick may call; `taken` runs at once when
    // the gate lets a tap through (what must not wait for the delay).
    void Action(std::string name, std::function<void()> action, std::function<void()> taken = {});
    // The screen's "state" in the driver's dump while it is enabled, under the
    // screen's name or, for a screen several templates share, under `key`.
    void ReportState(std::function<nlohmann::json()> state, std::string key = {});

    // A screen that has its own OnEnable or OnDisable calls these first.
    void OnEnable() override;
    void OnDisable() override;

    // Cleared when the screen is disabled.
    Connections m_connections;

private:
    struct Declared {
        std::function<void()> call;
        std::function<void()> taken;
        std::optional<Press> press; // from the first button that names it
    };

    bool Run(const std::string& name, Declared& declared, const Press& press);
    void ConnectButtons(GameObject& object, bool logUnknown);
    void Connect(Button& button, bool logUnknown);
    Press PressOf(const Button& button, bool logUnknown) const;
    std::optional<Press> DeclaredPress(GameObject& object, const std::string& action) const;

    std::map<std::string, Declared> m_actions;
    std::function<nlohmann::json()> m_state;
    std::string m_stateKey;
    std::uint64_t m_dumpId = 0;
    bool m_checked = false; // unknown names were logged at the first enable
};

} // namespace tessivo
