#pragma once

#include "platform/services/OutsideSdks.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessivo {

// The outside services as the setting services_provider picks them: "none",
// the desktop's stand-ins (no game services, social network or share sheet,
// the analytics service ready, no update in the store, no review), or
// "scripted:FILE", whose JSON answers each request in turn, the last answer
// of a list repeating; a request the script leaves out answers as "none":
//
//   { "delay": 0.1,
//     "game_services": { "sign_in": ["cancel", "success"], "unlock": ["success"] },
//     "social": { "log_in": ["error: the network is down", "success"] },
//     "analytics": { "dependencies": ["success"] },
//     "store": { "update": ["success"], "review": ["cancel"] },
//     "share": { "share": [{ "outcome": "success", "delay": 2 }] } }
//
// An answer is "success", "cancel", "error" or "error: message", or an object
// with "outcome", "message" and its own "delay". Answers come that many
// seconds later (default: the next frame). Every request is recorded.
class ScriptedServices final : public GameServicesSdk, public SocialSdk, public AnalyticsSdk, public StoreSdk, public ShareSdk {
public:
    using After = std::function<void(double seconds, std::function<void()>)>;
    static constexpr const char* kConfigKey = "services_provider"; // env TESSIVO_SERVICES_PROVIDER

    // provider: "none" or "scripted:FILE"; anything else, or a script that
    // cannot be read, is logged and gives "none".
    static std::unique_ptr<ScriptedServices> Make(const std::string& provider, After after);
    ScriptedServices(nlohmann::json script, After after);
    ~ScriptedServices() override;

    void SignIn(bool silent, SdkDone done) override;
    void UnlockAchievement(const std::string& id, SdkDone done) override;
    void IncrementAchievement(const std::string& id, int steps, SdkDone done) override;
    void ShowAchievements(SdkDone done) override;
    void LogIn(SdkDone done) override;
    void LogOut() override;
    void CheckDependencies(SdkDone done) override;
    void CheckForUpdate(SdkDone done) override;
    void RequestReview(SdkDone done) override;
    void Share(const std::string& text, SdkDone done) override;

    struct Call {
        std::string sdk, request, detail, outcome;
    };
    const std::vector<Call>& calls() const { return m_calls; }
    const std::string& providerName() const { return m_name; }
    nlohmann::json Dump() const;

private:
    void Answer(const std::string& sdk, const std::string& request, std::string detail, SdkDone done);

    nlohmann::json m_script;
    After m_after;
    std::string m_name = "none";
    std::map<std::string, std::size_t> m_next; // per "sdk/request": the next answer's index
    std::vector<Call> m_calls;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
