#include "shell/GDPRPopup.h"

#include "core/Locator.h"
#include "core/Settings.h"
#include "engine/ui/Button.h"
#include "services/SDKInitializer.h"
#include "services/StoredGDPRController.h"
#include "shell/ButtonPair.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"
#include "wsa/SpotAdController.h"

namespace tessivo {

void GDPRPopup::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_accept, [this] { OnAcceptButtonPressed(); });
}

void GDPRPopup::OnDisable() { m_connections.Clear(); }

void GDPRPopup::OnAcceptButtonPressed()
{
    ButtonPair::Press(*this, "OnAcceptButton", [this] { OnAcceptButton(); });
}

void GDPRPopup::OnAcceptButton()
{
    // Consent, the answer to the personalised-ads offer and their time go to the stored settings in one
    // write; then the outside services may start.
    if (StoredGDPRController* consent = StoredGDPRController::Instance())
        consent->RecordAcceptance(true);
    else
        Locator::Get<Settings>().SetInt("GDPRPopup", 1);
    if (SDKInitializer* gate = SDKInitializer::Instance())
        gate->InitializeSDKs();
    if (SpotAdController* spotAds = SpotAdController::instance())
        spotAds->LoadSpotAd();
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
    if (MainMenu* menu = MainMenu::Instance())
        menu->OnGameLaunchClassicMode();
}

const PropertyTable& GDPRPopup::Properties()
{
    using P = PropertyOf<GDPRPopup>;
    static const PropertyTable table { P::Path("accept", &GDPRPopup::m_accept) };
    return table;
}

} // namespace tessivo
