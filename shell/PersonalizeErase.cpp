/*
 * Drives the screens on which a player asks for the erasure of their data, sees the pending moment
 * and cancels it. Both online routines take the same path: Begin raises the overlay, starts the
 * time-out and hands out an attempt number, then the server time and two cloud calls follow in a
 * chain, and Finish takes the overlay down. The steps go on only while Current accepts the
 * attempt. A failed answer simply returns, so the time-out is what ends the wait and opens the
 * error. The setting DataEraseEndDate links the screens: it picks the one to open and gives the
 * moment shown.
 */
#include "shell/PersonalizeErase.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/AWSManager.h"
#include "platform/driver/DumpRegistry.h"
#include "services/links/ConnectivityLink.h"
#include "services/ServerTime.h"
#include "services/StoredGDPRController.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/LoadingContent.h"
#include "shell/PersonalizeChoice.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

#include <chrono>

namespace tessivo {

namespace {
// In seconds. The block outlasts the delay: a tap at 0 runs its action at 0.3, and input comes
// back at 0.5, so a second tap cannot slip in before the action starts.
constexpr float kBlock = 0.5f;
constexpr float kDelay = 0.3f;

// A missing connectivity service counts as offline, so callers show the popup rather than start a
// request.
bool Online()
{
    auto* connectivity = Locator::Find<ConnectivityLink>();
    return connectivity && connectivity->IsInternetAvailable();
}

void Open(const std::string& name)
{
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(name, false, true);
}

// The press half of the erase and cancel buttons: false when the tap is dropped.
bool Admit(float block)
{
    // Asked before the block is set, so a tap that falls into an earlier block is dropped without
    // a sound and without making that block longer.
    if (!InputController::canInput())
        return false;
    if (InputController* input = InputController::Instance())
        input->DisableInputForDelay(block);
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    return true;
}

void ShowMoment(Link<Text>& label, Component& screen)
{
    const Settings& stored = Locator::Get<Settings>();
    // With no end date stored the label gets a dash, so text from an earlier request does not stay
    // on it.
    if (Text* text = label.Get(screen.Owner()))
        text->SetText(stored.Has(setting::DataEraseEndDate) ? StoredGDPRController::ErasureMomentText(stored.Get(setting::DataEraseEndDate)) : "—");
}

// Builds the state a screen gives to the dump. The moment is read from the label, not from the
// settings, so it is what the player sees, or an empty string when the label is missing. The flag
// argument is the key under which the screen's own bool appears.
nlohmann::json MomentState(Link<Text>& label, Component& screen, const char* flag, bool value, bool busy)
{
    const Text* text = label.Get(screen.Owner());
    return { { "moment", text ? text->GetText() : std::string() }, { flag, value }, { "waiting", busy } };
}
} // namespace

// --- the shared routine ---

unsigned ErasureRoutine::Begin()
{
    m_busy = true;
    LoadingContent::SetShown(true);
    InputController::isLoading = true;
    // Runs under a fixed name, because Finish cancels it by that name.
    Invoke(kTimeoutName, kTimeout, [this] { StartThresholdTimerForDeductGems(); });
    // The counter is raised first and then returned: the first call gives 1 and m_attempt is 1, so
    // Current(1) holds. A time-out makes it 2, and an answer still carrying 1 no longer matches,
    // even if a new attempt has started since.
    return ++m_attempt;
}

void ErasureRoutine::Finish()
{
    // This alone makes Current false for the attempt just ended, though its number has not
    // changed.
    m_busy = false;
    CancelInvoke(kTimeoutName);
    InputController::isLoading = false;
    LoadingContent::SetShown(false);
}

void ErasureRoutine::StartThresholdTimerForDeductGems()
{
    Log::Warning("erasure: no answer in ", kTimeout, " s; nothing changed");
    ++m_attempt; // a late answer finds another attempt
    // The overlay comes down before the error opens, so the message is not left behind it.
    Finish();
    Open("GDPRConnectionError");
}

void ErasureRoutine::OnDisable()
{
    // The overlay and the loading flag are shared by the whole game, so a screen that is not
    // waiting must leave them alone.
    if (m_busy)
        Finish(); // the overlay never outlives its screen
}

// Each step starts inside the answer to the one before. The local record is changed last, so a
// failure in the cloud leaves the stored request in place and the player can try again after the
// time-out.
void ErasureRoutine::StartCancellation(std::function<void()> done)
{
    const unsigned attempt = Begin();
    // The screen can be gone by the time an answer comes, so the callbacks hold a Ref and test
    // Get() before they use it; a bare this would dangle.
    Ref<ErasureRoutine> self(this);
    Locator::Get<ServerTimeSource>().Fetch(Locator::Get<WallClock>().Now(), [self, attempt, done](std::optional<WallClock::TimePoint> time) {
        AWSManager* cloud = AWSManager::Instance();
        if (!time || !cloud || !self.Get() || !self->Current(attempt))
            return;
        // One stamp, made from the server's time, goes to the profile row and later to the local
        // record, so the two agree however long the steps take.
        const std::string current = StoredGDPRController::GetCurrentTimestampServer(*time);
        cloud->UpdateDeleteReqData_Userprofile(false, "NULL", current, [self, attempt, done, current](AWSManager::RequestStatus status) {
            AWSManager* cloud = AWSManager::Instance();
            if (status != AWSManager::RequestStatus::Success || !cloud || !self.Get() || !self->Current(attempt))
                return;
            cloud->DeleteRecordFrom_DeleteReqTable([self, attempt, done, current](AWSManager::RequestStatus status) {
                if (status != AWSManager::RequestStatus::Success || !self.Get() || !self->Current(attempt))
                    return;
                if (StoredGDPRController* consent = StoredGDPRController::Instance())
                    consent->CancelDataDeleteReq(current);
                // Finish comes before done(), which closes the screen: OnDisable then finds m_busy
                // false and does not finish a second time.
                self->Finish();
                done();
            });
        });
    });
}

// --- "PersonalizeOfferLegal" ---

void PersonalizeLegal::OnEnable()
{
    // The buttons are bound at each enable and released in OnDisable; without that, a screen shown
    // again would react twice to one press.
    ButtonPair::Bind(m_connections, *this, m_request, [this] { OnDataRequestButtonPress(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonClick(); });
    ButtonPair::Bind(m_connections, *this, m_privacy, [this] { PersonalizeChoice::OpenPolicy(*this, "privacy"); });
    ButtonPair::Bind(m_connections, *this, m_terms, [this] { PersonalizeChoice::OpenPolicy(*this, "terms"); });
    if (Text* text = _currentYearText.Get(Owner())) {
        using namespace std::chrono;
        // year_month_day is made from whole days, so floor cuts off the time of day: 31 December
        // 2025, 23:59 becomes that date and the line shows 2025.
        const year_month_day today { floor<days>(Locator::Get<WallClock>().Now()) };
        text->SetText("\u00a9 " + std::to_string(static_cast<int>(today.year())) + " " + Locator::Get<Config>().Get(kMakerKey, kMakerDefault));
    }
}

void PersonalizeLegal::OnDisable() { m_connections.Clear(); }

void PersonalizeLegal::OnDataRequestButtonPress()
{
    ButtonPair::Press(*this, "DataRequest", [this] { DataRequest(); }, kBlock, ButtonPair::Sound::Tap, kDelay);
}

void PersonalizeLegal::DataRequest()
{
    // The presence of the key decides; its value is not looked at here.
    const bool pending = Locator::Get<Settings>().Has(setting::DataEraseEndDate);
    // This screen has to go first: Close acts only on the top screen, so with the next one already
    // open this one would stay underneath.
    PersonalizeChoice::Close(Owner().Name());
    Open(pending ? "PersonalizeDataDeleteInfo" : "PersonalizeDataDeleteRequest");
}

void PersonalizeLegal::OnCloseButtonClick()
{
    ButtonPair::Press(*this, "OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); }, kBlock, ButtonPair::Sound::Tap, kDelay);
}

const PropertyTable& PersonalizeLegal::Properties()
{
    using P = PropertyOf<PersonalizeLegal>;
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const PropertyTable table {
        P::Path("_currentYearText", &PersonalizeLegal::_currentYearText),
        P::Path("dataRequest", &PersonalizeLegal::m_request),
        P::Path("closeButton", &PersonalizeLegal::m_close),
        P::Path("privacyPolicy", &PersonalizeLegal::m_privacy),
        P::Path("termsOfService", &PersonalizeLegal::m_terms),
    };
    return table;
}

// --- "PersonalizeDataDeleteRequest" ---

void PersonalizeDataDeleteRequest::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_erase, [this] { OnEraseMyDataClick(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonClick(); });
    // The lambda captures this, so OnDisable has to remove the entry by its id before the screen
    // can go.
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] { return nlohmann::json { { "waiting", m_busy } }; });
}

void PersonalizeDataDeleteRequest::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
    // Takes the overlay down if the screen goes while a request is still waiting.
    ErasureRoutine::OnDisable();
}

void PersonalizeDataDeleteRequest::OnEraseMyDataClick()
{
    if (!Admit(kBlock))
        return;
    // Tested at the tap and not again after the delay; a connection lost in between is left to the
    // time-out.
    if (!Online()) {
        Open("ConnectionLostPopup");
        return;
    }
    Invoke("Request", kDelay, [this] { Request(); });
}

// Writes the profile row, then the erasure table, and hands the erasure moment to the consent
// record once both have succeeded.
void PersonalizeDataDeleteRequest::Request()
{
    const unsigned attempt = Begin();
    Ref<PersonalizeDataDeleteRequest> self(this);
    Locator::Get<ServerTimeSource>().Fetch(Locator::Get<WallClock>().Now(), [self, attempt](std::optional<WallClock::TimePoint> time) {
        AWSManager* cloud = AWSManager::Instance();
        if (!time || !cloud || !self.Get() || !self->Current(attempt))
            return; // the time-out follows
        // Both stamps come from the same server answer, so the span between them does not depend
        // on how long the later steps take.
        const std::string erase = StoredGDPRController::GetDataErasureTimestampServer(*time);
        const std::string current = StoredGDPRController::GetCurrentTimestampServer(*time);
        if (StoredGDPRController* consent = StoredGDPRController::Instance())
            consent->UserGDPR_Data.DeleteReqCurretTimeStamp = current;
        cloud->UpdateDeleteReqData_Userprofile(true, erase, current, [self, attempt, erase](AWSManager::RequestStatus status) {
            AWSManager* cloud = AWSManager::Instance();
            // Looked at before the attempt is checked, so a failure is logged even when it comes
            // late or the screen has gone.
            if (status != AWSManager::RequestStatus::Success) {
                Log::Error("Fail Inserted");
                return;
            }
            if (!cloud || !self.Get() || !self->Current(attempt))
                return;
            // The profile row got the raw stamp, while the table gets readable text. If the stamp
            // cannot be converted, it goes in as it is.
            const auto moment = StoredGDPRController::UnixTimeStampToDateTime(erase);
            cloud->UpdateDeleteReqData_DeleteTable(true, moment ? StoredGDPRController::DeleteTimeText(*moment) : erase,
                                                   [self, attempt, erase](AWSManager::RequestStatus status) {
                                                       if (status != AWSManager::RequestStatus::Success || !self.Get() || !self->Current(attempt))
                                                           return;
                                                       if (StoredGDPRController* consent = StoredGDPRController::Instance())
                                                           consent->SetDeleteReqTime(erase);
                                                       // The order matters: Finish keeps OnDisable from
                                                       // finishing again, Close needs this screen on top,
                                                       // and Open comes last because it no longer needs the
                                                       // screen.
                                                       self->Finish();
                                                       PersonalizeChoice::Close(self->Owner().Name());
                                                       Open("PersonalizeDataDeleteInfo");
                                                   });
        });
    });
}

void PersonalizeDataDeleteRequest::OnCloseButtonClick()
{
    ButtonPair::Press(*this, "OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); }, kBlock, ButtonPair::Sound::Tap, kDelay);
}

const PropertyTable& PersonalizeDataDeleteRequest::Properties()
{
    using P = PropertyOf<PersonalizeDataDeleteRequest>;
    static const PropertyTable table {
        P::Path("eraseButton", &PersonalizeDataDeleteRequest::m_erase),
        P::Path("closeButton", &PersonalizeDataDeleteRequest::m_close),
    };
    return table;
}

// --- "PersonalizeDataDeleteInfo" ---

void PersonalizeDataDeleteInfo::OnEnable()
{
    ShowMoment(EraseTimeText, *this);
    ButtonPair::Bind(m_connections, *this, m_back, [this] { OnBackButtonPress(); });
    ButtonPair::Bind(m_connections, *this, m_cancel, [this] { OnCancelDataDeleteReq(); });
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] { return MomentState(EraseTimeText, *this, "CancelDataReq", CancelDataReq, m_busy); });
}

void PersonalizeDataDeleteInfo::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
    ErasureRoutine::OnDisable();
}

void PersonalizeDataDeleteInfo::OnBackButtonPress()
{
    ButtonPair::Press(*this, "OnBack", [this] { OnBack(); }, kBlock, ButtonPair::Sound::Tap, kDelay);
}

void PersonalizeDataDeleteInfo::OnBack()
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    m_leaving = true; // this screen's own back now lets it go
    // Presses back until the main menu is on top or the stack is empty. With the menu, one other
    // screen and this one, that takes two passes. The limit of 16 ends the loop when some screen
    // keeps refusing to go.
    for (int guard = 0; guard < 16 && stack->PeekScreen() && stack->PeekScreenName() != "MainMenu"; ++guard)
        stack->OnBackButtonPressed(true);
}

bool PersonalizeDataDeleteInfo::OnBackButton()
{
    if (CancelDataReq || m_leaving)
        return true;
    // The way back is queued with no delay instead of run here, which would re-enter the stack in
    // the middle of its own back press. This press is refused; the queued one finds m_leaving set
    // and is let through.
    Invoke("OnBack", 0, [this] { OnBack(); });
    return false;
}

void PersonalizeDataDeleteInfo::OnCancelDataDeleteReq()
{
    // Asked here as well as in Admit, because the offline popup below opens without the tap sound
    // or the block.
    if (!InputController::canInput())
        return;
    if (!Online()) {
        Open("ConnectionLostPopup");
        return;
    }
    // The result can be ignored, since canInput was true just above. The block of 3 is ten times
    // the delay, so input is still held when the overlay goes up.
    Admit(3);
    Invoke("CancelRoutine", kDelay, [this] {
        StartCancellation([self = Ref<PersonalizeDataDeleteInfo>(this)] {
            if (PersonalizeDataDeleteInfo* me = self.Get()) {
                // Set before Close, or OnBackButton would refuse and head for the menu instead.
                me->CancelDataReq = true;
                PersonalizeChoice::Close(me->Owner().Name());
            }
        });
    });
}

const PropertyTable& PersonalizeDataDeleteInfo::Properties()
{
    using P = PropertyOf<PersonalizeDataDeleteInfo>;
    static const PropertyTable table {
        P::Path("EraseTimeText", &PersonalizeDataDeleteInfo::EraseTimeText),
        P::Path("backButton", &PersonalizeDataDeleteInfo::m_back),
        P::Path("cancelButton", &PersonalizeDataDeleteInfo::m_cancel),
    };
    return table;
}

// --- "PersonalizeDeleteNotice" ---

void PersonalizeDeleteNotice::OnEnable()
{
    ShowMoment(EraseDate, *this);
    ButtonPair::Bind(m_connections, *this, m_cancel, [this] { OnEraseCancelButtonClick(); });
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] { return MomentState(EraseDate, *this, "OnCancelErase", OnCancelErase, m_busy); });
}

void PersonalizeDeleteNotice::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
    ErasureRoutine::OnDisable();
}

void PersonalizeDeleteNotice::OnEraseCancelButtonClick()
{
    if (!Admit(kBlock))
        return;
    Invoke("CancelRoutine", kDelay, [this] {
        // Here the test comes after the delay, so it reflects the connection at the moment the
        // cancellation would start.
        if (!Online()) {
            Open("ConnectionLostPopup");
            return;
        }
        StartCancellation([self = Ref<PersonalizeDeleteNotice>(this)] {
            if (PersonalizeDeleteNotice* me = self.Get()) {
                // Lets OnBackButton agree to the Close that follows.
                me->OnCancelErase = true;
                PersonalizeChoice::Close(me->Owner().Name());
            }
        });
    });
}

bool PersonalizeDeleteNotice::OnBackButton()
{
    if (OnCancelErase)
        return true;
    Open("QuitGamePopup"); // until the request is cancelled, the player can only quit
    return false;
}

const PropertyTable& PersonalizeDeleteNotice::Properties()
{
    using P = PropertyOf<PersonalizeDeleteNotice>;
    static const PropertyTable table {
        P::Path("EraseDate", &PersonalizeDeleteNotice::EraseDate),
        P::Path("cancelButton", &PersonalizeDeleteNotice::m_cancel),
    };
    return table;
}

// --- "GDPRConnectionError" ---

void GDPRConnectionError::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_ok, [this] { OnOkButtonPressed(); });
}

void GDPRConnectionError::OnDisable() { m_connections.Clear(); }

void GDPRConnectionError::OnCloseButtonPressed()
{
    // Both buttons close the top screen and differ only in sound. Neither repeats the request: the
    // player is back on the erasure screen and has to press again.
    ButtonPair::Press(*this, "OnClose", ButtonPair::CloseTop, kBlock, ButtonPair::Sound::Close, Constants::MethodInvokeDelay());
}

void GDPRConnectionError::OnOkButtonPressed()
{
    ButtonPair::Press(*this, "OnOk", ButtonPair::CloseTop, kBlock, ButtonPair::Sound::Tap, Constants::MethodInvokeDelay());
}

const PropertyTable& GDPRConnectionError::Properties()
{
    using P = PropertyOf<GDPRConnectionError>;
    static const PropertyTable table {
        P::Path("closeButton", &GDPRConnectionError::m_close),
        P::Path("okButton", &GDPRConnectionError::m_ok),
    };
    return table;
}

} // namespace tessivo
