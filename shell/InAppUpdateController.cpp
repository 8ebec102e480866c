/*
 * Decides whether to offer a store update and which prompt to use. The published minimum is kept
 * in Settings together with the number of store offers made and the session of the last one, so
 * those decisions carry over between runs. A pass waits for the home screen, then takes the forced
 * or the optional path; both may ask the store through AskStore, which hands an answer back to the
 * waiting routine. Empty answers end a routine without touching the counters.
 */
#include "shell/InAppUpdateController.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "engine/GameObject.h"
#include "platform/driver/DumpRegistry.h"
#include "platform/services/OutsideSdks.h"
#include "profile/links/SessionLink.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"

#include <charconv>
#include <memory>
#include <optional>

namespace tessivo {

namespace {

Settings& Stored() { return Locator::Get<Settings>(); }

int SessionCount()
{
    const SessionLink* sessions = Locator::Find<SessionLink>();
    return sessions ? sessions->currentSessionCount() : 0;
}

// The digits of a version run together (1.2.7 is 127), as earlier releases kept the minimum; 0 when it does not read.
int DigitsNumber(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    // No digits at all, or more than an int can hold, makes from_chars fail and gives 0, which
    // DoForceUpdate takes as no number.
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

} // namespace

InAppUpdateController* InAppUpdateController::Instance() { return Locator::Find<InAppUpdateController>(); }

void InAppUpdateController::Awake()
{
    // The first instance keeps the place. A later one destroys its own object and returns before
    // it can register the link or the dump.
    if (!Locator::ProvideFirst<InAppUpdateController>(this)) {
        Owner().Destroy();
        return;
    }
    Locator::ProvideFirst<InAppUpdateLink>(this);
    m_dumpId = DumpRegistry::Add("InAppUpdate", [this] { return Dump(); });
}

void InAppUpdateController::OnDestroy()
{
    DumpRegistry::Remove(m_dumpId);
    Locator::Withdraw<InAppUpdateController>(this);
    Locator::Withdraw<InAppUpdateLink>(this);
}

void InAppUpdateController::SetGameUpdatePreference(const std::string& retrievedVersion)
{
    if (retrievedVersion.empty())
        return;
    const auto minimum = Version::Parse(retrievedVersion);
    if (!minimum) {
        Log::Warning("forced update: \"", retrievedVersion, "\" is not a version; ignored");
        return;
    }
    if (Version::Compare(*minimum, {}) == 0)
        return; // 0: no minimum
    Settings& settings = Stored();
    const std::string storedText = settings.Get(setting::ForceUpdateVersionText);
    const auto stored = Version::Parse(storedText);
    const int number = DigitsNumber(retrievedVersion);
    // Installs from before the text was kept know the minimum by its number only.
    const bool changed = stored ? Version::Compare(*minimum, *stored) != 0 : number != settings.Get(setting::ForceUpdateVersion);
    // Both forms are written only after the old ones were compared, or no change would ever be
    // seen. They are written even when equal, so an install that knew just the number gains the
    // text. With "1.2.7" stored, another "1.2.7" keeps the offer count, while "1.3.0" resets it to
    // 0 and starts a pass if a controller exists.
    settings.Set(setting::ForceUpdateVersionText, retrievedVersion);
    settings.Set(setting::ForceUpdateVersion, number);
    if (changed) {
        settings.Set(setting::ForceUpdateNativeShown, 0);
        if (InAppUpdateController* controller = Instance())
            controller->InappUpdateFlowProcess();
    }
}

bool InAppUpdateController::DoForceUpdate()
{
    const std::string installedText = Locator::Get<AppServices>().Version();
    const auto installed = Version::Parse(installedText);
    if (!installed)
        return false; // an unreadable installed version forces nothing
    // A readable text decides alone; the number is used only without one. Then a stored 127 forces
    // an installed 1.2.6, which reads as 126, but not 1.2.7. A 0 on either side forces nothing.
    if (const auto minimum = Version::Parse(Stored().Get(setting::ForceUpdateVersionText)))
        return Version::Compare(*installed, *minimum) < 0;
    const int minimumNumber = Stored().Get(setting::ForceUpdateVersion);
    const int installedNumber = DigitsNumber(installedText);
    return minimumNumber != 0 && installedNumber != 0 && installedNumber < minimumNumber;
}

void InAppUpdateController::InappUpdateFlowProcess() { StartRoutine("UpdateFlow" + std::to_string(++m_flows), UpdateFlow()); }

Routine InAppUpdateController::UpdateFlow()
{
    co_await Wait::Until([] { return StackManager::Instance() != nullptr; });
    co_await Wait::Until([] {
        MainMenu* menu = MainMenu::Instance();
        return menu && menu->Owner().ActiveInHierarchy();
    });
    // SessionCount gives 0 while the session service is absent, which would end the pass below as
    // if this were the first session.
    co_await Wait::Until([] { return Locator::Find<SessionLink>() != nullptr; });
    if (SessionCount() <= 1)
        co_return;
    // Looked up again because the waits may have lasted many frames, in which the screen on top
    // can have changed.
    StackManager* stack = StackManager::Instance();
    MainMenu* menu = MainMenu::Instance();
    if (!stack || !menu || stack->PeekScreenName() != menu->Owner().Name())
        co_return; // something is open over the home screen: the next visit asks again
    // Tested after the waits, so a prompt that another pass showed in the meantime still stops
    // this one.
    if (shownInThisSession)
        co_return;
    if (DoForceUpdate())
        ForceUpdateFlow();
    else
        StartInAppUpdateFlow(false);
}

void InAppUpdateController::ForceUpdateFlow()
{
    // Counts 0 and 1 go to the store, 2 and above to the game's own popup. The count rises when
    // the store answers, not here.
    if (Stored().Get(setting::ForceUpdateNativeShown) < 2) {
        StartInAppUpdateFlow(true);
        return;
    }
    shownInThisSession = true;
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("InappUpdatePopup", false, true);
}

void InAppUpdateController::StartInAppUpdateFlow(bool isForcefully)
{
    StartRoutine("CheckForUpdate" + std::to_string(++m_flows), CheckForUpdate(isForcefully));
}

Routine InAppUpdateController::CheckForUpdate(bool isForcefully)
{
    std::optional<SdkAnswer> answer;
    co_await AskStore(&StoreSdk::CheckForUpdate, answer);
    // Left empty when there is no store or when another request was already being awaited.
    if (!answer)
        co_return;
    if (answer->outcome == SdkAnswer::Outcome::Error) {
        Log::Info("in-app update: the store's information did not come (", answer->message, "); nothing changes");
        co_return;
    }
    Settings& settings = Stored();
    // An answer that is neither success nor error uses up one of the two store offers, so a forced
    // update still reaches the popup. Clearing the last offer's session lets the next successful
    // check offer at once.
    if (answer->outcome != SdkAnswer::Outcome::Success) {
        settings.Set(setting::ForceUpdateNativeShown, settings.Get(setting::ForceUpdateNativeShown) + 1);
        settings.Set(setting::EAPInAppUpdateSession, 0);
        co_return;
    }
    // With a last offer in session 5 and an interval of 3, an optional update is offered again
    // from session 8. A forced one, or a last offer of 0, skips the interval.
    const int lastOffer = settings.Get(setting::EAPInAppUpdateSession);
    if (isForcefully || lastOffer == 0 || SessionCount() >= lastOffer + settings.Get(setting::EAPInAppUpdateSessionCount))
        StartRoutine("StartImmediateUpdate" + std::to_string(++m_flows), StartImmediateUpdate());
}

Routine InAppUpdateController::StartImmediateUpdate()
{
    std::optional<SdkAnswer> answer;
    co_await AskStore(&StoreSdk::StartImmediateUpdate, answer);
    if (!answer)
        co_return;
    Settings& settings = Stored();
    // Any answer counts as an offer made, whatever its outcome.
    settings.Set(setting::ForceUpdateNativeShown, settings.Get(setting::ForceUpdateNativeShown) + 1);
    shownInThisSession = true;
    // Without this wait the session could be stored as 0, which CheckForUpdate reads as no offer
    // yet.
    co_await Wait::Until([] { return Locator::Find<SessionLink>() != nullptr; });
    settings.Set(setting::EAPInAppUpdateSession, SessionCount());
}

// The request goes in any case; only one answer is awaited at a time, and a
// request sent while another is awaited is left unanswered here.
Routine InAppUpdateController::AskStore(void (StoreSdk::*request)(SdkDone), std::optional<SdkAnswer>& answer)
{
    StoreSdk* store = Locator::Find<StoreSdk>();
    if (!store)
        co_return;
    // The callback shares ownership of this slot, so an answer that comes after the routine has
    // ended still has somewhere to be written.
    auto arrived = std::make_shared<std::optional<SdkAnswer>>();
    (store->*request)([arrived](const SdkAnswer& a) { *arrived = a; });
    if (InProcess)
        co_return;
    InProcess = true;
    // A plain pointer is enough for the wait, since the routine's own shared pointer keeps the
    // slot alive until it resumes.
    const std::optional<SdkAnswer>* pending = arrived.get();
    co_await Wait::Until([pending] { return pending->has_value(); });
    InProcess = false;
    answer = *arrived;
}

nlohmann::json InAppUpdateController::Dump() const
{
    const Settings& settings = Stored();
    // The forced entry is worked out afresh for each dump; the others are stored values.
    return { { "shownInThisSession", shownInThisSession },
             { "InProcess", InProcess },
             { "forced", DoForceUpdate() },
             { "ForceUpdateVersionText", settings.Get(setting::ForceUpdateVersionText) },
             { "ForceUpdateNativeShown", settings.Get(setting::ForceUpdateNativeShown) },
             { "EAP_InAppUpdate_Session", settings.Get(setting::EAPInAppUpdateSession) } };
}

} // namespace tessivo
