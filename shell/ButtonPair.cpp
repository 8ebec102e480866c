/*
 * Lends the press, binding and stack checks of ScreenBase buttons to other components. Without a
 * StackManager, CloseTop does nothing and IsOnTop answers false.
 */
#include "shell/ButtonPair.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/StackManager.h"

namespace tessivo {

bool ButtonPair::Press(Component& screen, const std::string& actionName, std::function<void()> action, float blockSeconds, Sound sound, float delay)
{
    return ScreenBase::Run(screen, actionName, std::move(action), { blockSeconds, sound, delay });
}

void ButtonPair::Bind(Connections& connections, Component& owner, Link<Button>& button, std::function<void()> pressed)
{
    // The link is resolved from the owner's object, and the connection goes into the caller's set,
    // which decides how long it lasts.
    if (Button* b = button.Get(owner.Owner()))
        connections.Add(b->OnClick, std::move(pressed));
}

void ButtonPair::CloseTop()
{
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

bool ButtonPair::IsOnTop(const std::string& screenName)
{
    StackManager* stack = StackManager::Instance();
    return stack && stack->PeekScreenName() == screenName;
}

} // namespace tessivo
