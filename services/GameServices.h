#pragma once

#include <string>
#include <vector>

namespace tessivo {

// The game-services platform as the game uses it: whether the player is
// signed in, and the platform's own achievements by their platform ids.
class GameServices {
public:
    virtual ~GameServices() = default;
    virtual bool isGPGSLogin() const = 0;
    virtual void UnlockAchievement(const std::string& platformId) = 0;
    virtual void IncrementAchievement(const std::string& platformId, int steps) = 0;
    virtual void ShowAchievementsList() = 0;

    // The desktop: never signed in, so nothing is reported.
    static GameServices& Fallback();
};

class DesktopGameServices final : public GameServices {
public:
    bool isGPGSLogin() const override { return false; }
    void UnlockAchievement(const std::string&) override {}
    void IncrementAchievement(const std::string&, int) override {}
    void ShowAchievementsList() override {}
};

// Tests: signed in or out on command, and every call that reached the platform.
class RecordingGameServices final : public GameServices {
public:
    struct Call {
        std::string kind; // "unlock", "increment", "list"
        std::string platformId;
        int steps = 0;
        bool operator==(const Call&) const = default;
    };
    bool isGPGSLogin() const override { return signedIn; }
    void UnlockAchievement(const std::string& platformId) override { calls.push_back({ "unlock", platformId, 0 }); }
    void IncrementAchievement(const std::string& platformId, int steps) override { calls.push_back({ "increment", platformId, steps }); }
    void ShowAchievementsList() override { calls.push_back({ "list", {}, 0 }); }

    bool signedIn = true;
    std::vector<Call> calls;
};

} // namespace tessivo
