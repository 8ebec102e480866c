/*
 * Asks before logging out. The confirm path closes screens from the top of the stack down, so the
 * order of its closes and the connectivity check decides what stays open.
 */
#include "services/scene/DisconnectingFromFacebookPopup.h"

#include "core/Locator.h"
#include "services/FacebookManager.h"
#include "services/scene/SocialHelpers.h"
#include "shell/ButtonPair.h"

namespace tessivo {

DisconnectingFromFacebookPopup::DisconnectingFromFacebookPopup()
{
    Action("OnClose", [] { ButtonPair::CloseTop(); });
    Action("OnDisconnect", [this] { OnDisconnect(); });
}

void DisconnectingFromFacebookPopup::OnDisconnect()
{
    // Closed before the check, so the offline popup doesn't open over the question.
    ButtonPair::CloseTop();
    if (!social::Online()) {
        social::OpenScreen("ConnectionLostPopup"); // still logged in, the settings still open
        return;
    }
    // The first close took the question, so this one is for the screen beneath it.
    ButtonPair::CloseTop(); // the settings screen
    Locator::Get<FacebookManager>().Logout();
}

const PropertyTable& DisconnectingFromFacebookPopup::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
