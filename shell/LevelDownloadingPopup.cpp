/*
 * Tells the player whether levels are still downloading or the connection is lost, and offers a
 * close and a multiplayer action. The text is chosen once per enable, so a connection that changes
 * while the popup is open does not alter it.
 */
#include "shell/LevelDownloadingPopup.h"

#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/UserProfile.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"

namespace tessivo {

LevelDownloadingPopup::LevelDownloadingPopup()
{
    Action("OnCloseButton", ButtonPair::CloseTop);
    Action("OnMultiplayerButton", [this] { OnMultiplayerButton(); });
}

void LevelDownloadingPopup::OnEnable()
{
    ScreenBase::OnEnable();
    UserProfile* profile = UserProfile::Instance();
    // A missing profile counts as offline.
    const bool online = profile && profile->isInternetAvailable();
    LocalizationExtention::setTextWithID(labelText.Get(Owner()), online ? "txtDownloadingLevels" : "txt_connectionLostDesc");
}

void LevelDownloadingPopup::OnMultiplayerButton()
{
    if (auto* gate = InputController::Instance())
        gate->EnableInput(true);
    StackManager* stack = StackManager::Instance();
    // Goes back only while the level-completed popup is open; otherwise the press just reopens the
    // input.
    if (stack && stack->isPopupOpen("LevelCompletedPopup"))
        stack->OnBackButtonPressed(true);
}

const PropertyTable& LevelDownloadingPopup::Properties()
{
    using P = PropertyOf<LevelDownloadingPopup>;
    using L = LevelDownloadingPopup;
    static const PropertyTable table {
        P::Path("labelText", &L::labelText),
    };
    return table;
}

} // namespace tessivo
