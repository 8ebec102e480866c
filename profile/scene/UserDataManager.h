#pragma once

#include "core/Event.h"
#include "profile/AchievementStore.h"
#include "profile/links/AchievementLink.h"
#include "shell/Singleton.h"
#include "profile/links/AchievementStoreLink.h"

#include <string>
#include <vector>

namespace tessivo {

class GameObject;

// The achievement store of the main scene: loads the achievements 0.5 s after
// it starts, is the one entry for the progress the game and the screens
// report (passed on to the game services, and counted by the achievements
// that name the report), replays the cloud's completed entries, and spawns the
// store's toasts on the UI canvas.
class UserDataManager final : public Singleton<UserDataManager>, public AchievementLink, public AchievementStoreLink {
public:
    static UserDataManager* instance() { return Locator::Find<UserDataManager>(); }

    static constexpr double LoadDelay = 0.5;
    // Counted progress is saved this long after the report, so a game's stream
    // of score reports writes the file once; a reached tier is saved at once.
    static constexpr double ProgressSaveDelay = 1.0;

    AchievementStore& Store() { return m_store; }
    std::vector<Achievements>& achDetails() { return m_store.achDetails; }

    void ParseXML_AchievementData();
    // The collect of achievement id's current tier: recorded, credited and saved.
    RewardData UpdateAchievementsData(int id);
    void AchievementSaveInXml(const std::string& CompletedAchievementIds) override;

    void UpdateAchievementsProgress(int id, int value, bool ResetValue) override;
    void GPGS_UpdateAchievementsProgress(int id, int value);

    void ShowLevelUnlockNotification() override;
    void ShowProfileUpdatedNotification();

    // Tiers that can be collected now, over the achievements shown.
    int CollectableCount() const override;

    std::string Notification_Sound = "notification";
    bool DelayOnExistingNoti = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    GameObject* SpawnToast(const std::string& name);
    void SaveProgressNow();

    AchievementStore m_store;
    bool m_progressUnsaved = false;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
