/*
 * Drives the game-services panel: which buttons show is derived from the current login state on
 * enable and again on each login response. Showing the achievements runs as a routine that waits
 * for the login, so a tap before signing in takes effect later.
 */
#include "services/scene/GPGS_UIScreen.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "services/GPGS_Achievement.h"
#include "services/GameServices.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"

namespace tessivo {

GPGS_UIScreen::GPGS_UIScreen()
{
    Action("OnClose", [] { ButtonPair::CloseTop(); });
    Action("OnSignIn", [] {
        if (auto* services = Locator::Find<GameServices>())
            services->Login();
    });
    Action("OnSignOut", [] {}); // the platform has no sign-out
    // The list opens at the tap, once a sign-in is there.
    Action("OnAchievement", [] {}, [this] {
        // Taps during a pending wait are dropped; otherwise each could start its own wait and one
        // sign-in would open the list several times.
        if (!IsRoutineRunning("ShowAchievements"))
            StartRoutine("ShowAchievements", ShowAchievements());
    });
}

void GPGS_UIScreen::OnEnable()
{
    ScreenBase::OnEnable();
    if (InputController* gate = InputController::Instance())
        gate->DisableInputForDelay(0.5f);
    // The event's bool is ignored: SetButtons asks the service itself, so the buttons follow its
    // state and not the argument.
    m_connections.Add(GameServices::OnLoginResponse, [this](bool) { SetButtons(); });
    SetButtons();
}

void GPGS_UIScreen::SetButtons()
{
    auto* services = Locator::Find<GameServices>();
    // No registered service counts as signed out, so the sign-in button shows.
    const bool signedIn = services && services->isGPGSLogin();
    if (GameObject* in = Btn_SignIn.Get(Owner()))
        in->SetActive(!signedIn);
    if (GameObject* out = Btn_SignOut.Get(Owner()))
        out->SetActive(signedIn);
    if (GameObject* list = Btn_Achievement.Get(Owner()))
        list->SetActive(true);
}

// Waits as long as it takes for a sign-in.
Routine GPGS_UIScreen::ShowAchievements()
{
    co_await Wait::Seconds(0.3);
    co_await Wait::Until([] {
        // Looked up afresh at each test, so a service registered after the tap still counts.
        auto* services = Locator::Find<GameServices>();
        return services && services->isGPGSLogin();
    });
    GPGS_Achievement::ShowAchievement();
}

const PropertyTable& GPGS_UIScreen::Properties()
{
    using P = PropertyOf<GPGS_UIScreen>;
    static const PropertyTable table {
        P::Path("Btn_SignIn", &GPGS_UIScreen::Btn_SignIn),
        P::Path("Btn_SignOut", &GPGS_UIScreen::Btn_SignOut),
        P::Path("Btn_Achievement", &GPGS_UIScreen::Btn_Achievement),
    };
    return table;
}

} // namespace tessivo
