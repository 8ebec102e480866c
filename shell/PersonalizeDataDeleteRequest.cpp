/*
 * Files an erasure request in a chain of asynchronous steps: fetch the server's time, write the
 * request to the user's profile, write it to the delete table, then record it locally and swap
 * this screen for the info screen. Every step starts only from the success of the one before. The
 * attempt number ties the replies to one request, so a late reply cannot continue an attempt that
 * is no longer current.
 */
#include "shell/PersonalizeDataDeleteRequest.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/WallClock.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "online/AWSManager.h"
#include "services/ServerTime.h"
#include "services/StoredGDPRController.h"
#include "shell/ButtonPair.h"
#include "shell/PersonalizeChoice.h"

namespace tessivo {

PersonalizeDataDeleteRequest::PersonalizeDataDeleteRequest()
{
    Action("OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); });
    ReportState([this] { return nlohmann::json { { "waiting", m_busy } }; });
}

// The erase button asks whether the game is online at the tap, before its wait, so it stays bound by hand.
void PersonalizeDataDeleteRequest::OnEnable()
{
    ErasureRoutine::OnEnable();
    ButtonPair::Bind(m_connections, *this, m_erase, [this] { OnEraseMyDataClick(); });
}

void PersonalizeDataDeleteRequest::OnEraseMyDataClick()
{
    // The gate comes before the online test, so quick taps cannot stack up several connection
    // popups. It closes for 0.5 s, longer than the 0.3 s wait before Request.
    if (!Erasure::Admit(PersonalizeChoice::kBlock))
        return;
    if (!Erasure::Online()) {
        Erasure::Open("ConnectionLostPopup");
        return;
    }
    Invoke("Request", PersonalizeChoice::kDelay, [this] { Request(); });
}

void PersonalizeDataDeleteRequest::Request()
{
    const unsigned attempt = Begin();
    // Replies can arrive after the screen has been destroyed; each callback checks this weak
    // reference before it touches the screen.
    Ref<PersonalizeDataDeleteRequest> self(this);
    Locator::Get<ServerTimeSource>().Fetch(Locator::Get<WallClock>().Now(), [self, attempt](std::optional<WallClock::TimePoint> time) {
        AWSManager* cloud = AWSManager::Instance();
        if (!time || !cloud || !self.Get() || !self->Current(attempt))
            return; // the time-out follows
        // Both stamps come from the same fetched time, so the erasure moment and the request
        // moment agree whatever the device's clock says.
        const std::string erase = StoredGDPRController::GetDataErasureTimestampServer(*time);
        const std::string current = StoredGDPRController::GetCurrentTimestampServer(*time);
        if (StoredGDPRController* consent = StoredGDPRController::Instance())
            consent->UserGDPR_Data.DeleteReqCurretTimeStamp = current;
        cloud->UpdateDeleteReqData_Userprofile(true, erase, current, [self, attempt, erase](AWSManager::RequestStatus status) {
            AWSManager* cloud = AWSManager::Instance();
            // Tested before the screen is, so a failed write is logged even when the player has
            // already left.
            if (status != AWSManager::RequestStatus::Success) {
                Log::Error("Fail Inserted");
                return;
            }
            if (!cloud || !self.Get() || !self->Current(attempt))
                return;
            const auto moment = StoredGDPRController::UnixTimeStampToDateTime(erase);
            // The table gets the readable form of the moment; if the stamp cannot be converted,
            // the raw stamp is sent instead.
            cloud->UpdateDeleteReqData_DeleteTable(true, moment ? StoredGDPRController::DeleteTimeText(*moment) : erase,
                                                   [self, attempt, erase](AWSManager::RequestStatus status) {
                                                       if (status != AWSManager::RequestStatus::Success || !self.Get() || !self->Current(attempt))
                                                           return;
                                                       // The local erasure time is set only after both
                                                       // cloud writes succeeded, so a failure halfway does
                                                       // not leave it marked on the device.
                                                       if (StoredGDPRController* consent = StoredGDPRController::Instance())
                                                           consent->SetDeleteReqTime(erase);
                                                       self->Finish();
                                                       // Close acts only on the top screen, so it has to
                                                       // come before the info screen is opened over this
                                                       // one.
                                                       PersonalizeChoice::Close(self->Owner().Name());
                                                       Erasure::Open("PersonalizeDataDeleteInfo");
                                                   });
        });
    });
}

const PropertyTable& PersonalizeDataDeleteRequest::Properties()
{
    using P = PropertyOf<PersonalizeDataDeleteRequest>;
    static const PropertyTable table {
        P::Path("eraseButton", &PersonalizeDataDeleteRequest::m_erase),
    };
    return table;
}

} // namespace tessivo
