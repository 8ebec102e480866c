#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <optional>

namespace tessivo {

// The global input gate. Every button asks canInput() first and closes the gate
// for a moment before it acts, so no second tap or back key acts before the
// pending action has run. Each frame it also turns the back key into the
// stack's back action and hands pointer releases to whoever waits for a tap.
class InputController : public Component {
    static inline Event<bool> s_backButtonPressed; // raised here only; others connect to the sink below

public:
    static InputController* Instance() { return Locator::Find<InputController>(); }
    static bool canInput()
    {
        ReopenWhenDue();
        return _canInput && !isLoading;
    }
    // The gate itself. Only the operations below open and close it; a test
    // starts it afresh through its locator scope.
    static inline bool _canInput = true;
    // Up while the cloud sync overlay is shown; only the cloud sync sets it.
    static inline bool isLoading = false;
    // The back key was pressed (always false); the screen stack listens.
    static inline Sink<bool> OnBackButtonPressedEvent { s_backButtonPressed };

    void DisableInput(bool isUpdateOrientation);
    void EnableInput(bool isUpdateOrientation);
    // Closes the gate and reopens it after delay seconds of real time, so the
    // block also ends while game time is paused. A later call replaces it.
    void DisableInputForDelay(float delay);
    static bool isBackenableForWindows() { return true; }

protected:
    void Awake() override { ProvideOnce<InputController>(); }
    void Update() override;
    void OnDestroy() override;

private:
    Routine EnableInputAfterDelay(float delay);
    static bool BackKeyWentDown();
    static bool PointerReleased();
    // A timed block whose end has passed reopens when next asked, also when its
    // routine could not run because the gate's object is inactive.
    static void ReopenWhenDue();
    static void Reopen();

    static inline std::optional<double> s_reopenAt; // real time; the pending timed unblock
    bool m_startedBlock = false;                     // the pending unblock is this component's
};

} // namespace tessivo
