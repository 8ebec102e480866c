#include "shell/InputController.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/ui/Input.h"
#include "shell/GameplayLink.h"
#include "shell/OrientationLock.h"
#include "shell/StackManager.h"
#include "shell/TapOnScreenTarget.h"

namespace tessivo {

namespace {
constexpr const char* kUnblockRoutine = "EnableInputAfterDelay";
// Real time is a sum of fixed steps; a little slack keeps a 0.5 s block from
// running one frame long.
constexpr double kTimeSlack = 1e-7;
} // namespace

void InputController::DisableInput(bool isUpdateOrientation)
{
    StopRoutine(kUnblockRoutine);
    s_reopenAt.reset();
    _canInput = false;
    if (auto* lock = Locator::Find<OrientationLock>(); lock && isUpdateOrientation)
        lock->LockOrientation(false);
}

void InputController::EnableInput(bool isUpdateOrientation)
{
    StopRoutine(kUnblockRoutine);
    s_reopenAt.reset();
    _canInput = true;
    if (auto* lock = Locator::Find<OrientationLock>(); lock && isUpdateOrientation)
        lock->UnlockOrientation(false);
}

void InputController::DisableInputForDelay(float delay)
{
    StopRoutine(kUnblockRoutine);
    _canInput = false;
    // The screen must not turn under a pending action, whatever the caller wants.
    if (auto* lock = Locator::Find<OrientationLock>())
        lock->LockOrientation(false);
    s_reopenAt = Time().RealtimeSinceStartup() + delay;
    m_startedBlock = true;
    if (IsActiveAndEnabled())
        StartRoutine(kUnblockRoutine, EnableInputAfterDelay(delay));
    else
        ReopenWhenDue(); // no routine runs here: the next canInput() reopens it
}

Routine InputController::EnableInputAfterDelay(float delay)
{
    const double end = Time().RealtimeSinceStartup() + delay;
    while (Time().RealtimeSinceStartup() + kTimeSlack < end)
        co_await Wait::NextFrame();
    Reopen();
}

void InputController::ReopenWhenDue()
{
    if (!s_reopenAt)
        return;
    Scene* scene = Locator::Find<Scene>();
    if (scene && scene->GetClock().RealtimeSinceStartup() + kTimeSlack >= *s_reopenAt)
        Reopen();
}

void InputController::Reopen()
{
    s_reopenAt.reset();
    _canInput = true;
    if (auto* lock = Locator::Find<OrientationLock>())
        lock->UnlockOrientation(false);
}

// The pending unblock dies with the component that started it.
void InputController::OnDestroy()
{
    if (m_startedBlock)
        s_reopenAt.reset();
}

// The phone's back key; Escape on a desktop keyboard.
bool InputController::BackKeyWentDown() { return Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back); }
bool InputController::PointerReleased() { return Input::AnyPointerReleasedThisFrame(); }

void InputController::Update()
{
    if (BackKeyWentDown() && canInput()) {
        StackManager* stack = StackManager::Instance();
        GameObject* top = stack ? stack->PeekScreen() : nullptr;
        const ScreenRule* rule = top ? &stack->Rules().For(top->Name()) : nullptr;
        if (!top) {
        } else if (rule->backKey == ScreenRule::BackKey::Opens) {
            stack->SpawnUIScreen(rule->backKeyOpens, false, 0, true, true); // the quit question on the menu
        } else if (rule->backKey == ScreenRule::BackKey::Ignored) {
            // Consent cannot be dismissed with the back key.
        } else if (stack->GameWindowStack().size() == 1 && rule->flow != ScreenRule::Flow::Game) {
            // Nothing below to go back to: closing it would leave an empty window.
            // (A running game's back opens its pause screen instead.)
        } else if (OnBackButtonPressedEvent.HasListeners() && !isLoading) {
            s_backButtonPressed.Invoke(false);
        }
    }

    const bool released = PointerReleased();
    if (!released)
        return;
    if (auto* help = Locator::Find<TapOnScreenTarget>())
        help->TapOnScreen();
    if (Locator::Get<Settings>().Has(setting::ToolTipActive))
        if (auto* game = Locator::Find<GameplayLink>())
            game->DisableToolTip();
}

} // namespace tessivo
