/*
 * Registers both answers as actions under the names that the Pressed methods run; either answer
 * ends by closing the question.
 */
#include "shell/QuitGamePopup.h"

#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

QuitGamePopup::QuitGamePopup()
{
    Action("OnYesButton", [this] { OnYesButton(); });
    Action("OnNoButton", [this] { OnNoButton(); });
}

void QuitGamePopup::OnYesButton()
{
    StackManager* stack = StackManager::Instance();
    // Without a stack, Yes neither quits nor closes anything.
    if (!stack)
        return;
    stack->QuitGame(0);
    stack->OnBackButtonPressed(true);
}

void QuitGamePopup::OnNoButton() { ButtonPair::CloseTop(); }

const PropertyTable& QuitGamePopup::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
