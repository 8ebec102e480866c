/*
 * Holds the steps the erasure screens share and the chain that cancels a stored erasure request.
 * Begin raises the overlay, blocks input and arms a time-out; Finish undoes all three. Each server
 * answer carries the attempt number from Begin and is dropped once that number is stale or the
 * wait has ended. Steps that fail simply return, leaving the time-out to end the wait and open the
 * error screen.
 */
#include "shell/ErasureRoutine.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "online/AWSManager.h"
#include "services/links/ConnectivityLink.h"
#include "services/ServerTime.h"
#include "services/StoredGDPRController.h"
#include "shell/InputController.h"
#include "shell/LoadingContent.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

namespace tessivo {

bool Erasure::Online()
{
    auto* connectivity = Locator::Find<ConnectivityLink>();
    return connectivity && connectivity->IsInternetAvailable();
}

void Erasure::Open(const std::string& name)
{
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(name, false, true);
}

// The input check comes first, so a dropped tap neither extends the block nor makes a sound.
bool Erasure::Admit(float block)
{
    if (!InputController::canInput())
        return false;
    if (InputController* input = InputController::Instance())
        input->DisableInputForDelay(block);
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    return true;
}

void Erasure::ShowMoment(Link<Text>& label, Component& screen)
{
    const Settings& stored = Locator::Get<Settings>();
    if (Text* text = label.Get(screen.Owner()))
        text->SetText(stored.Has(setting::DataEraseEndDate) ? StoredGDPRController::ErasureMomentText(stored.Get(setting::DataEraseEndDate)) : "—");
}

nlohmann::json Erasure::MomentState(Link<Text>& label, Component& screen, const char* flag, bool value, bool busy)
{
    const Text* text = label.Get(screen.Owner());
    return { { "moment", text ? text->GetText() : std::string() }, { flag, value }, { "waiting", busy } };
}

// Each call must be matched by Finish, since the overlay and the loading flag are shared by the
// whole app, not held by this screen.
unsigned ErasureRoutine::Begin()
{
    m_busy = true;
    LoadingContent::SetShown(true);
    InputController::isLoading = true;
    Invoke(kTimeoutName, kTimeout, [this] { StartThresholdTimerForDeductGems(); });
    return ++m_attempt;
}

void ErasureRoutine::Finish()
{
    m_busy = false;
    CancelInvoke(kTimeoutName);
    InputController::isLoading = false;
    LoadingContent::SetShown(false);
}

void ErasureRoutine::StartThresholdTimerForDeductGems()
{
    Log::Warning("erasure: no answer in ", kTimeout, " s; nothing changed");
    // If attempt 1 times out, the counter becomes 2, so an answer still carrying 1 fails Current.
    // The next Begin then hands out 3.
    ++m_attempt; // a late answer finds another attempt
    Finish();
    Erasure::Open("GDPRConnectionError");
}

void ErasureRoutine::OnDisable()
{
    ScreenBase::OnDisable();
    // Clearing m_busy also makes answers still on their way fail Current, so done() does not run
    // for a disabled screen.
    if (m_busy)
        Finish(); // the overlay never outlives its screen
}

void ErasureRoutine::StartCancellation(std::function<void()> done)
{
    const unsigned attempt = Begin();
    // The answers can arrive after the screen is gone, so the callbacks hold a checked reference
    // instead of a bare pointer.
    Ref<ErasureRoutine> self(this);
    Locator::Get<ServerTimeSource>().Fetch(Locator::Get<WallClock>().Now(), [self, attempt, done](std::optional<WallClock::TimePoint> time) {
        AWSManager* cloud = AWSManager::Instance();
        if (!time || !cloud || !self.Get() || !self->Current(attempt))
            return;
        // One timestamp, taken from the server time, serves both the profile update and the local
        // cancellation below.
        const std::string current = StoredGDPRController::GetCurrentTimestampServer(*time);
        cloud->UpdateDeleteReqData_Userprofile(false, "NULL", current, [self, attempt, done, current](AWSManager::RequestStatus status) {
            AWSManager* cloud = AWSManager::Instance();
            if (status != AWSManager::RequestStatus::Success || !cloud || !self.Get() || !self->Current(attempt))
                return;
            // The table item is deleted only after the profile update has succeeded. A failure
            // here leaves the profile already updated.
            cloud->DeleteRecordFrom_DeleteReqTable([self, attempt, done, current](AWSManager::RequestStatus status) {
                if (status != AWSManager::RequestStatus::Success || !self.Get() || !self->Current(attempt))
                    return;
                // The local request is cleared last, once both cloud steps have succeeded, so a
                // failed cancellation still leaves it stored.
                if (StoredGDPRController* consent = StoredGDPRController::Instance())
                    consent->CancelDataDeleteReq(current);
                // Finish runs before done(), so the callback starts with the overlay down and the
                // time-out cancelled.
                self->Finish();
                done();
            });
        });
    });
}

} // namespace tessivo
