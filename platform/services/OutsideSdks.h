#pragma once

#include <functional>
#include <string>

namespace tessivo {

// Our own layer over the outside services' SDKs: game services, the social
// network, the analytics service, the store (update and review) and the
// share sheet. Each request gets one answer, later, on the main thread.
struct SdkAnswer {
    enum class Outcome { Success, Cancel, Error };
    Outcome outcome = Outcome::Success;
    std::string message; // an error's text

    bool ok() const { return outcome == Outcome::Success; }
    static const char* Name(Outcome outcome);
};
using SdkDone = std::function<void(const SdkAnswer&)>;

class GameServicesSdk {
public:
    virtual ~GameServicesSdk() = default;
    // silent: without the platform's own sign-in screen.
    virtual void SignIn(bool silent, SdkDone done) = 0;
    virtual void UnlockAchievement(const std::string& id, SdkDone done) = 0;
    virtual void IncrementAchievement(const std::string& id, int steps, SdkDone done) = 0;
    virtual void ShowAchievements(SdkDone done) = 0;
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual void LogIn(SdkDone done) = 0;
    virtual void LogOut() = 0;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    // Whether the service's dependencies are there, so it can start.
    virtual void CheckDependencies(SdkDone done) = 0;
};

class StoreSdk {
public:
    virtual ~StoreSdk() = default;
    // Success: a newer version is in the store; Cancel: none.
    virtual void CheckForUpdate(SdkDone done) = 0;
    virtual void RequestReview(SdkDone done) = 0;
};

class ShareSdk {
public:
    virtual ~ShareSdk() = default;
    virtual void Share(const std::string& text, SdkDone done) = 0;
};

} // namespace tessivo
