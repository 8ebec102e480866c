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
// the analytics service ready, no store to ask for an update or a review), or
// "scripted:FILE", whose JSON answers each request in turn, the last answer
// of a list repeating; a request the script leaves out answers as "none":
//
//   { "delay": 0.1,
//     "game_services": { "sign_in": ["cancel", "success"], "unlock": ["success"], "name": "Ann" },
//     "saved_games": { "open": ["success"], "read": ["error"], "commit": ["success"] },
//     "social": { "initialize": ["success"], "log_in": ["error: the network is down", "success"],
//                 "logged_in": false, "permissions": ["public_profile"],
//                 "graph": { "GET /me": [{ "answer": { "id": "42", "name": "Ann" } }, "error: offline"] },
//                 "app_request": [{ "request": "9", "to": ["7"] }] },
//     "analytics": { "dependencies": ["success"] },
//     "store": { "update": ["success"], "immediate_update": ["cancel"], "review": ["success"], "launch_review": ["success"] },
//     "share": { "share": [{ "outcome": "success", "delay": 2 }] } }
//
// An answer is "success", "cancel", "error" or "error: message" ("success:
// text" hands the text back, as the store's handle of a prepared review), or
// an object with "outcome", "message" and its own "delay". Answers come that many
// seconds later (default: the next frame). Every request is recorded.
//
// A script with a "game_services" or "social" section offers that service
// ("available": false in it takes it away); "none" offers neither. A successful sign-in or login
// signs the player in; "authenticated" and "logged_in" say whether the player
// was already at start, "initialized" whether the network's SDK was. A Graph
// answer is keyed by method and path; besides the outcomes above it may be an
// object with "answer" (JSON, sent as its text), "raw" (the text as it is),
// "error" or "cancel": true. An app-request answer is { "request", "to" }.
// A "saved_games" section offers the game services' saved games, kept in memory: a successful
// commit replaces the slot's description and bytes, a successful read gives them.
class ScriptedServices final : public GameServicesSdk,
                               public SavedGameClient,
                               public SocialSdk,
                               public AnalyticsSdk,
                               public StoreSdk,
                               public ShareSdk {
public:
    using After = std::function<void(double seconds, std::function<void()>)>;
    static constexpr const char* kConfigKey = "services_provider"; // env TESSIVO_SERVICES_PROVIDER

    // provider: "none" or "scripted:FILE"; anything else, or a script that
    // cannot be read, is logged and gives "none".
    static std::unique_ptr<ScriptedServices> Make(const std::string& provider, After after);
    ScriptedServices(nlohmann::json script, After after);
    ~ScriptedServices() override;

    bool HasGameServices() const override;
    bool IsAuthenticated() const override { return m_authenticated; }
    void SignIn(bool silent, SdkDone done) override;
    std::string PlayerName() const override;
    void UnlockAchievement(const std::string& id, SdkDone done) override;
    void IncrementAchievement(const std::string& id, int steps, SdkDone done) override;
    void ShowAchievements(SdkDone done) override;
    SavedGameClient* SavedGames() override;
    void OpenSavedGame(const std::string& name, Opened done) override;
    void ReadSavedGame(const SavedGame& game, Read done) override;
    void CommitSavedGame(const SavedGame& game, const std::string& description, const std::string& bytes, SdkDone done) override;
    bool HasSocialNetwork() const override;
    void Initialize(SdkDone done) override;
    bool IsInitialized() const override { return m_initialized; }
    void ActivateApp() override;
    bool IsLoggedIn() const override { return m_loggedIn; }
    void LogIn(const std::vector<std::string>& readPermissions, SdkDone done) override;
    void LogOut() override;
    std::vector<std::string> Permissions() const override;
    void Graph(const std::string& path, const std::string& method, GraphDone done) override;
    void AppRequestDialog(const AppRequest& request, std::function<void(const AppRequestResult&)> done) override;
    void CheckDependencies(SdkDone done) override;
    void CheckForUpdate(SdkDone done) override;
    void StartImmediateUpdate(SdkDone done) override;
    void RequestReview(SdkDone done) override;
    void LaunchReview(const std::string& review, SdkDone done) override;
    void Share(const ShareRequest& request, SdkDone done) override;

    struct Call {
        std::string sdk, request, detail, outcome;
    };
    const std::vector<Call>& calls() const { return m_calls; }
    // A slot as the commits left it; empty for one never committed.
    struct Slot {
        std::string description, bytes;
    };
    Slot savedGame(const std::string& name) const;
    const std::string& providerName() const { return m_name; }
    nlohmann::json Dump() const;

private:
    // The script's next entry for the request, if it has one.
    const nlohmann::json* Next(const std::string& sdk, const std::string& request, const nlohmann::json* list = nullptr);
    const nlohmann::json& Section(const std::string& sdk) const;
    void Answer(const std::string& sdk, const std::string& request, std::string detail, SdkDone done);
    void Later(double delay, std::function<void()> call);

    nlohmann::json m_script;
    After m_after;
    std::string m_name = "none";
    std::map<std::string, std::size_t> m_next; // per "sdk/request": the next answer's index
    std::vector<Call> m_calls;
    std::map<std::string, Slot> m_slots;
    bool m_authenticated = false, m_initialized = false, m_loggedIn = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
