#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "shell/Constants.h"
#include "shell/ScreenBase.h"

#include <functional>
#include <string>

namespace tessivo {

class Button;
class Component;

// The press half of the button pairs of screens not yet on ScreenBase: the
// same press as a declared button's (see ScreenBase::Run). The action half of
// an opening button checks IsOnTop first.
class ButtonPair {
public:
    using Sound = ScreenBase::Sound;

    // False when the tap was dropped. A block of 0 leaves the gate open.
    static bool Press(Component& screen, const std::string& actionName, std::function<void()> action, float blockSeconds = 0.5f,
        Sound sound = Sound::Tap, float delay = Constants::MethodInvokeDelay());
    // Connects the clicks of a button the template names to its press half;
    // nothing when the template has no such button.
    static void Bind(Connections& connections, Component& owner, Link<Button>& button, std::function<void()> pressed);
    // The back action as close and OK buttons take it: whatever is on top closes, also while input is blocked.
    static void CloseTop();
    // Whether the named screen is the top of the stack.
    static bool IsOnTop(const std::string& screenName);
};

} // namespace tessivo
