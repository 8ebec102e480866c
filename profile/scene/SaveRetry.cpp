/*
 * Watches for failed saves of the profile and the settings, and repeats both writes on one timer
 * until neither is pending. Failures arrive by event, from the check at enabling or from a retry,
 * and all end in Failed, which starts the timer and shows the notice. The timer and m_told
 * together mark a run of failures; a successful Retry clears both.
 */
#include "profile/scene/SaveRetry.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/UserProfile.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
constexpr const char* kNotice = "SaveFailedNotification";
}

bool SaveRetry::Pending()
{
    const UserProfile* profile = UserProfile::Instance();
    return (profile && profile->SavePending()) || Locator::Get<Settings>().Unsaved();
}

void SaveRetry::OnEnable()
{
    m_connections.Add(UserProfile::OnSaveFailedEvent, [this] { Failed(); });
    m_connections.Add(Settings::OnSaveFailedEvent, [this] { Failed(); });
    m_dumpId = DumpRegistry::Add("saves", [this] { return nlohmann::json { { "pending", Pending() }, { "noticesShown", m_noticesShown } }; });
    // The profile is made, and saved, before this exists.
    if (Pending())
        Failed();
}

void SaveRetry::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    CancelInvoke(kRetry);
}

void SaveRetry::Failed()
{
    // Failed can be called many times in one run, so a running timer is left as it is. A first
    // failure at 0 s is retried at 5 s, 10 s and so on.
    if (!IsInvoking(kRetry))
        InvokeRepeating(kRetry, RetryInterval, RetryInterval, [this] { Retry(); });
    if (m_told)
        return;
    StackManager* stack = StackManager::Instance();
    GameObject* canvas = stack ? stack->UICanvas() : nullptr;
    GameObject* notice = canvas ? Templates::Instantiate(kNotice, canvas, &GetScene()) : nullptr;
    if (!notice) {
        Log::Warning("no canvas or template for ", kNotice);
        // m_told is still false here, so the next failed retry tries to show the notice again.
        return;
    }
    m_told = true;
    notice->SetName(kNotice);
    RectTransform& rect = RectOf(*notice);
    rect.SetLocalScale({ 1, 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    rect.SetAnchoredPosition({ 0, 0 });
    ++m_noticesShown;
}

void SaveRetry::Retry()
{
    if (UserProfile* profile = UserProfile::Instance())
        profile->RetrySave();
    Locator::Get<Settings>().RetrySave();
    // Both writes are tried before this check: a saved profile with settings still unsaved keeps
    // the timer running.
    if (Pending()) {
        Failed(); // tells the player now if there was no screen to tell them on before
        return;
    }
    CancelInvoke(kRetry);
    m_told = false; // a disk that fills again is told again
    Log::Info("progress is saved again");
}

} // namespace tessivo
