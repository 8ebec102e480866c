#include "shell/LevelDownloadingPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/UserProfile.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"

namespace tessivo {

void LevelDownloadingPopup::OnEnable()
{
    UserProfile* profile = UserProfile::Instance();
    const bool online = profile && profile->isInternetAvailable();
    LocalizationExtention::setTextWithID(labelText.Get(Owner()), online ? "txtDownloadingLevels" : "txt_connectionLostDesc");
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_multiplayer, [this] { OnMultiplayerButtonPressed(); });
}

void LevelDownloadingPopup::OnDisable() { m_connections.Clear(); }

void LevelDownloadingPopup::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", ButtonPair::CloseTop, 0.5f, ButtonPair::Sound::Close, 0.5f);
}

void LevelDownloadingPopup::OnMultiplayerButtonPressed()
{
    ButtonPair::Press(*this, "OnMultiplayerButton", [this] { OnMultiplayerButton(); }, 0.5f, ButtonPair::Sound::Close, 0.5f);
}

void LevelDownloadingPopup::OnMultiplayerButton()
{
    if (auto* gate = InputController::Instance())
        gate->EnableInput(true);
    StackManager* stack = StackManager::Instance();
    if (stack && stack->isPopupOpen("LevelCompletedPopup"))
        stack->OnBackButtonPressed(true);
}

const PropertyTable& LevelDownloadingPopup::Properties()
{
    using P = PropertyOf<LevelDownloadingPopup>;
    using L = LevelDownloadingPopup;
    static const PropertyTable table {
        P::Path("labelText", &L::labelText),
        P::Path("closeButton", &L::m_close),
        P::Path("multiplayerButton", &L::m_multiplayer),
    };
    return table;
}

} // namespace tessivo
