#pragma once

#include "engine/Link.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tessivo {

class Text;

// The steps the erasure screens share.
namespace Erasure {
bool Online();
void Open(const std::string& name);
// The press half of the erase and cancel buttons: false when the tap is dropped.
bool Admit(float block);
// The stored erasure moment on the label, or a dash when none is stored.
void ShowMoment(Link<Text>& label, Component& screen);
nlohmann::json MomentState(Link<Text>& label, Component& screen, const char* flag, bool value, bool busy);
} // namespace Erasure

// What the erasure screens share: the request and the cancellation are dated
// by the maker's server, go to the cloud in two steps, and wait behind a
// blocking overlay for 45 s at most. Then the overlay goes and
// "GDPRConnectionError" opens over the screen; an answer after that is
// dropped, so it cannot change the record or close the error.
class ErasureRoutine : public ScreenBase {
public:
    static constexpr double kTimeout = 45;
    static constexpr const char* kTimeoutName = "StartThresholdTimerForDeductGems";

protected:
    // The cancellation: the server time, the profile row's status false and "NULL", the erasure-table item
    // deleted; then the stored request goes and done() runs.
    void StartCancellation(std::function<void()> done);
    // Shows the overlay and starts the time-out; the attempt number that answers must still carry.
    unsigned Begin();
    bool Current(unsigned attempt) const { return attempt == m_attempt && m_busy; }
    // Success: the overlay goes and the time-out is cancelled.
    void Finish();
    void OnDisable() override;

    bool m_busy = false;

private:
    void StartThresholdTimerForDeductGems();
    unsigned m_attempt = 0;
};

} // namespace tessivo
