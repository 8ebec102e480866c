#pragma once

#include "core/Event.h"

#include <string>
#include <vector>

namespace tessivo {

// The game-services platform as the game uses it: whether the player is
// signed in, a manual sign-in, and the platform's own achievements by their
// platform ids.
class GameServices {
protected:
    static inline Event<bool> s_loginResponse;

public:
    virtual ~GameServices() = default;
    // The outcome of a sign-in (true when signed in).
    static inline Sink<bool> OnLoginResponse { s_loginResponse };

    virtual bool isGPGSLogin() const = 0;
    // The platform asks only once consent and the personalised-ads answer are given.
    virtual void Login() {}
    // The silent sign-in of the start-up gate.
    virtual void OnAutoLogin() {}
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
        std::string kind; // "unlock", "increment", "list", "login"
        std::string platformId;
        int steps = 0;
        bool operator==(const Call&) const = default;
    };
    bool isGPGSLogin() const override { return signedIn; }
    void UnlockAchievement(const std::string& platformId) override { calls.push_back({ "unlock", platformId, 0 }); }
    void IncrementAchievement(const std::string& platformId, int steps) override { calls.push_back({ "increment", platformId, steps }); }
    void ShowAchievementsList() override { calls.push_back({ "list", {}, 0 }); }
    void Login() override { calls.push_back({ "login", {}, 0 }); }
    static void RaiseLogin(bool signedIn) { s_loginResponse.Invoke(signedIn); }

    bool signedIn = true;
    std::vector<Call> calls;
};

} // namespace tessivo
