/*
 * Sits between progress reports and the achievement store: each report is forwarded to the game
 * services, counted in the store, saved, and announced by a toast when it reaches a tier.
 * m_progressUnsaved and the SaveProgress timer work as a pair: the flag says there is something to
 * write, the timer says when. Ordinary progress waits for the timer, while a reached tier or
 * disabling writes at once. Changes to what can be collected are signalled through
 * s_collectableChanged, after which listeners can ask CollectableCount again.
 */
#include "profile/scene/UserDataManager.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/AchievementReport.h"
#include "profile/UserProfile.h"
#include "profile/scene/AchievementNotification.h"
#include "profile/scene/SaveRetry.h"
#include "profile/scene/SessionManager.h"
#include "services/GPGS_Achievement.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

namespace tessivo {

void UserDataManager::Awake()
{
    ProvideOnce<UserDataManager>();
    // Only the registered instance offers the links, so a duplicate does not replace the one that
    // holds the store.
    if (Locator::Find<UserDataManager>() == this) {
        Locator::Provide<AchievementLink>(this);
        Locator::Provide<AchievementStoreLink>(this); // the home screen's badge
    }
}

void UserDataManager::OnEnable()
{
    // A played day counts for the achievements of days played.
    m_connections.Add(SessionManager::OnSessionChangedEvent, [this](const SessionInfo&) {
        // The value is the running total of days, not a step of one. The event comes after
        // SessionManager has added today, so the total includes it.
        if (UserProfile* profile = UserProfile::Instance())
            UpdateAchievementsProgress(AchievementReport::DaysPlayed, profile->GetTotalPlayedDays(), true);
    });
    m_dumpId = DumpRegistry::Add("achievements", [this] {
        nlohmann::json list = nlohmann::json::array();
        for (const Achievements& a : m_store.achDetails) {
            nlohmann::json tiers = nlohmann::json::array();
            for (const Ach_Target& t : a.target)
                tiers.push_back({ { "current", t.currentScore }, { "total", t.totalScore }, { "completed", t.targetCompleted },
                                  { "collected", t.rewardCollected } });
            list.push_back({ { "id", a.id }, { "star", a.star }, { "completed", a.completed }, { "shown", a.isShow }, { "tiers", tiers } });
        }
        return nlohmann::json { { "loaded", m_store.Loaded() }, { "collectable", CollectableCount() }, { "list", list } };
    });
}

void UserDataManager::Start()
{
    Invoke("ParseXML_AchievementData", LoadDelay, [this] { ParseXML_AchievementData(); });
}

void UserDataManager::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    // Progress may still be waiting for its timer; it is written now rather than left to a delayed
    // call.
    SaveProgressNow();
}

void UserDataManager::OnDestroy()
{
    Locator::Withdraw<AchievementLink>(this);
    Locator::Withdraw<AchievementStoreLink>(this);
}

void UserDataManager::ParseXML_AchievementData()
{
    // If the store reports false, neither the played days are counted nor the listeners told.
    if (!m_store.ParseXML_AchievementData())
        return;
    // Days played before this version counted too.
    if (UserProfile* profile = UserProfile::Instance())
        UpdateAchievementsProgress(AchievementReport::DaysPlayed, profile->GetTotalPlayedDays(), true);
    s_collectableChanged.Invoke();
}

RewardData UserDataManager::UpdateAchievementsData(int id)
{
    // The collect saves the file whole, with any progress counted before it.
    m_progressUnsaved = false;
    // Cancelled along with the flag: the timer would find nothing to save, and while it ran it
    // would keep later progress from starting its own delay.
    CancelInvoke("SaveProgress");
    const RewardData reward = m_store.UpdateAchievementsData(id);
    s_collectableChanged.Invoke();
    return reward;
}

void UserDataManager::AchievementSaveInXml(const std::string& CompletedAchievementIds)
{
    m_store.AchievementSaveInXml(CompletedAchievementIds);
    s_collectableChanged.Invoke();
}

void UserDataManager::UpdateAchievementsProgress(int id, int value, bool ResetValue)
{
    // Forwarded before the store is asked, so the services get the value even when no achievement
    // here changes.
    GPGS_UpdateAchievementsProgress(id, value);
    const AchievementStore::Progress progress = m_store.UpdateProgress(id, value, ResetValue);
    if (!progress.changed)
        return;
    // Must be set before SaveProgressNow, which returns without writing when the flag is false.
    m_progressUnsaved = true;
    if (!progress.reached.empty()) {
        SaveProgressNow();
        s_collectableChanged.Invoke();
        // A single report can reach more than one tier; only the first of the list gets a toast.
        const Achievements& reached = m_store.achDetails[progress.reached.front().achievement];
        if (GameObject* toast = SpawnToast("AchievementNotification"))
            if (auto* notification = toast->GetComponentInChildren<AchievementNotification>())
                notification->Show(reached);
        return;
    }
    // A running timer is not restarted, so a steady stream of reports cannot put the save off.
    // Reports at 0 s, 0.4 s and 0.9 s are written together at 1 s.
    if (!IsInvoking("SaveProgress"))
        Invoke("SaveProgress", ProgressSaveDelay, [this] { SaveProgressNow(); });
}

void UserDataManager::SaveProgressNow()
{
    // Direct calls may come while the timer runs; cancelling it avoids a second call for the same
    // progress.
    CancelInvoke("SaveProgress");
    if (!m_progressUnsaved)
        return;
    // Cleared before the write and set again below if it fails, so unsaved progress stays marked
    // until a save succeeds.
    m_progressUnsaved = false;
    if (m_store.Save())
        return;
    // Kept for the next report or another try, whichever comes first.
    Log::Error("achievements: the progress could not be saved; tried again in ", SaveRetry::RetryInterval, " s");
    m_progressUnsaved = true;
    Invoke("SaveProgress", SaveRetry::RetryInterval, [this] { SaveProgressNow(); });
}

void UserDataManager::GPGS_UpdateAchievementsProgress(int id, int value)
{
    // The ids are achievement report numbers, each tied to one call, so renumbering reports means
    // changing these cases too.
    switch (id) {
    case 1: return GPGS_Achievement::Play_no_Classic_Puzzle(value);
    case 2: return GPGS_Achievement::Play_no_hexa_puzzles(value);
    case 3: return GPGS_Achievement::Collect_no_daily_reward(value);
    case 4: return GPGS_Achievement::Beat_your_own_score_in_classic_mode(value);
    case 5: return GPGS_Achievement::Beat_your_own_score_in_hexa_puzzle_mode(value);
    case 6: return GPGS_Achievement::Use_no_item_in_customize(value);
    case 7: return GPGS_Achievement::Use_no_rescue_in_classic_puzzle(value);
    case 8: return GPGS_Achievement::Use_no_rescue_in_hexa_puzzle(value);
    case 9: return GPGS_Achievement::Score_no_in_classic_puzzle_mode(value);
    case 10: return GPGS_Achievement::Score_no_in_classic_hexa_mode(value);
    default: return; // counted here only, or nothing at all
    }
}

// These strings are template names and differ from the component class names, so they must be kept
// in step with the templates.
void UserDataManager::ShowLevelUnlockNotification() { SpawnToast("ModeUnlockNotification"); }
void UserDataManager::ShowProfileUpdatedNotification() { SpawnToast("ProfileUpdateNotification"); }

// Toasts sit on the UI canvas outside the screen stack and take no taps; the
// component on each keeps one at a time.
GameObject* UserDataManager::SpawnToast(const std::string& name)
{
    StackManager* stack = StackManager::Instance();
    GameObject* canvas = stack ? stack->UICanvas() : nullptr;
    // The canvas comes from the screen stack, so a toast asked for without one is logged and
    // dropped; the progress behind it is already handled by then.
    if (!canvas || !Templates::Exists(name)) {
        Log::Warning("achievements: no canvas or template for the toast ", name);
        return nullptr;
    }
    GameObject* toast = Templates::Instantiate(name, canvas, &GetScene());
    if (!toast)
        return nullptr;
    toast->SetName(name);
    RectTransform& rect = RectOf(*toast);
    rect.SetLocalScale({ 1, 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    rect.SetAnchoredPosition({ 0, 0 });
    if (auto* audio = Locator::Find<UIAudioController>())
        audio->OnPlayAudioOneShot(Notification_Sound);
    // A toast's own Awake may have marked it for removal because one of its kind is showing.
    // Returning null keeps UpdateAchievementsProgress from calling Show on a toast that is going
    // away.
    return toast->IsDestroying() ? nullptr : toast;
}

int UserDataManager::CollectableCount() const
{
    int count = 0;
    for (const Achievements& a : m_store.achDetails) {
        const int t = a.CurrentTier();
        // The tier index is tested before it is used, since a negative one would read outside the
        // list. Each achievement adds at most one, for its current tier: three shown achievements
        // with two collectable current tiers give 2.
        if (a.isShow && !a.completed && t >= 0 && a.target[t].Collectable())
            ++count;
    }
    return count;
}

} // namespace tessivo
