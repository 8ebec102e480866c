/*
 * Closes through the shared back action, and on every disable, however it came about, asks the
 * main menu, if there is one, to go on with its other popups.
 */
#include "shell/BrightnessPopup.h"

#include "shell/ButtonPair.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"

namespace tessivo {

BrightnessPopup::BrightnessPopup() { Action("OnCloseButton", ButtonPair::CloseTop); }

void BrightnessPopup::OnDisable()
{
    ScreenBase::OnDisable();
    if (MainMenu* menu = MainMenu::Instance())
        menu->CheckForOtherPopups();
}

const PropertyTable& BrightnessPopup::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
