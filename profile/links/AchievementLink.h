#pragma once

#include <string>
#include <vector>

namespace tessivo {

// The achievement store's replay of completed entries merged from the cloud.
// Without a store there is nothing to replay into.
class AchievementLink {
public:
    virtual ~AchievementLink() = default;
    virtual void AchievementSaveInXml(const std::string& completedAchievementIds) = 0;
};

class RecordingAchievementLink : public AchievementLink {
public:
    void AchievementSaveInXml(const std::string& completedAchievementIds) override { replays.push_back(completedAchievementIds); }
    std::vector<std::string> replays;
};

} // namespace tessivo
