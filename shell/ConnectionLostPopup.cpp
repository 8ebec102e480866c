/*
 * Chooses the popup's texts once, in Start, and handles its three buttons. The constructor
 * registers each handler as a named action and the header's press methods run those names, so a
 * name must match in both places. Close and OK both go through ButtonPair, while the third button
 * unwinds the window stack itself.
 */
#include "shell/ConnectionLostPopup.h"

#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

ConnectionLostPopup::ConnectionLostPopup()
{
    Action("OnCloseButton", [this] { OnCloseButton(); });
    Action("OnOkButton", [this] { OnOkButton(); });
    Action("OnClassicModesButton", [this] { OnClassicModesButton(); });
}

void ConnectionLostPopup::Start()
{
    // The download flag wins when both flags are set. The microphone case shares the download
    // title but has its own description.
    const char* title = isForDownloading || isMicPower ? "txtNetforLevelsHdr" : "txt_connectionLost";
    const char* desc = isForDownloading ? "txtNetforLevelsDesc" : isMicPower ? "txtMikeNetDesc" : "txt_connectionLostDesc";
    LocalizationExtention::setTextWithID(titleText.Get(Owner()), title);
    LocalizationExtention::setTextWithID(descText.Get(Owner()), desc);
}

void ConnectionLostPopup::OnCloseButton() { ButtonPair::CloseTop(); }

void ConnectionLostPopup::OnOkButton() { ButtonPair::CloseTop(); }

void ConnectionLostPopup::OnClassicModesButton()
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    while (!stack->GameWindowStack().empty() && stack->PeekScreenName() != "MainMenu") {
        const std::size_t before = stack->GameWindowStack().size();
        stack->OnBackButtonPressed(true);
        // A step counts as progress only if the stack shrank: going from 3 windows to 2 continues,
        // while 3 to 3 or 3 to 4 ends the loop.
        if (stack->PeekScreenName() != "MainMenu" && stack->GameWindowStack().size() >= before)
            break;
    }
}

const PropertyTable& ConnectionLostPopup::Properties()
{
    using P = PropertyOf<ConnectionLostPopup>;
    using C = ConnectionLostPopup;
    static const PropertyTable table {
        P::Field("isForDownloading", &C::isForDownloading),
        P::Field("isMicPower", &C::isMicPower),
        P::Path("titleText", &C::titleText),
        P::Path("descText", &C::descText),
    };
    return table;
}

} // namespace tessivo
