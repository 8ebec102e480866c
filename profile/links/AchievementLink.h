#pragma once

#include <string>
#include <vector>

namespace tessivo {

// The achievement store: the replay of completed entries merged from the
// cloud, the one entry for progress the game reports, and its toasts. Without
// a store there is nothing to replay into and nothing to report to.
class AchievementLink {
public:
    virtual ~AchievementLink() = default;
    virtual void AchievementSaveInXml(const std::string& completedAchievementIds) = 0;
    // resetValue: value is the new progress, else it is added.
    virtual void UpdateAchievementsProgress(int id, int value, bool resetValue) = 0;
    // The hexagonal board has just unlocked.
    virtual void ShowLevelUnlockNotification() = 0;
};

class RecordingAchievementLink : public AchievementLink {
public:
    struct Progress {
        int id;
        int value;
        bool reset;
    };
    void AchievementSaveInXml(const std::string& completedAchievementIds) override { replays.push_back(completedAchievementIds); }
    void UpdateAchievementsProgress(int id, int value, bool resetValue) override { progress.push_back({ id, value, resetValue }); }
    void ShowLevelUnlockNotification() override { ++unlockNotifications; }

    std::vector<std::string> replays;
    std::vector<Progress> progress;
    int unlockNotifications = 0;
};

} // namespace tessivo
