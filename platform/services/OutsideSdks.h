#pragma once

#include <functional>
#include <string>
#include <vector>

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

// A game kept in one of the platform's saved-game slots, as opening the slot gave it.
struct SavedGame {
    std::string name;
    std::string description;
};

// The platform's saved games: a slot opened by name, its bytes read, an update
// (a description and the new bytes) committed to it.
class SavedGameClient {
public:
    using Opened = std::function<void(const SdkAnswer&, const SavedGame&)>;
    using Read = std::function<void(const SdkAnswer&, const std::string& bytes)>;

    virtual ~SavedGameClient() = default;
    virtual void OpenSavedGame(const std::string& name, Opened done) = 0;
    virtual void ReadSavedGame(const SavedGame& game, Read done) = 0;
    virtual void CommitSavedGame(const SavedGame& game, const std::string& description, const std::string& bytes, SdkDone done) = 0;
};

class GameServicesSdk {
public:
    virtual ~GameServicesSdk() = default;
    // False where the platform has no game services (the desktop): nothing offers them.
    virtual bool HasGameServices() const = 0;
    virtual bool IsAuthenticated() const = 0;
    // silent: without the platform's own sign-in screen. Success signs the player in.
    virtual void SignIn(bool silent, SdkDone done) = 0;
    // The signed-in player's name on the platform.
    virtual std::string PlayerName() const = 0;
    virtual void UnlockAchievement(const std::string& id, SdkDone done) = 0;
    virtual void IncrementAchievement(const std::string& id, int steps, SdkDone done) = 0;
    virtual void ShowAchievements(SdkDone done) = 0;
    // Null where the platform keeps no saved games (the desktop).
    virtual SavedGameClient* SavedGames() = 0;
};

// A Graph request's answer: the error's text (empty when none), whether the
// player cancelled, and the answer's raw JSON text.
struct GraphAnswer {
    std::string error;
    bool cancelled = false;
    std::string raw;
};
using GraphDone = std::function<void(const GraphAnswer&)>;

// The app-request dialog's result: the request's id (empty when none was
// sent) and the ids it went to.
struct AppRequestResult {
    std::string requestId;
    std::vector<std::string> to;
    bool cancelled = false;
    std::string error;
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    // False where the platform has no social network (the desktop): nothing offers it.
    virtual bool HasSocialNetwork() const = 0;
    virtual void Initialize(SdkDone done) = 0;
    virtual bool IsInitialized() const = 0;
    // Tells the network the app has come to the front.
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    // Success logs the player in.
    virtual void LogIn(const std::vector<std::string>& readPermissions, SdkDone done) = 0;
    virtual void LogOut() = 0;
    // The permissions of the current access token.
    virtual std::vector<std::string> Permissions() const = 0;
    // path: "/me", "/me/friends", a request id...; method: "GET" or "DELETE".
    virtual void Graph(const std::string& path, const std::string& method, GraphDone done) = 0;
    struct AppRequest {
        std::string message, title, data;
        std::vector<std::string> to;      // empty: the player picks
        std::vector<std::string> filters; // such as "app_non_users"
        int maxRecipients = 0;
    };
    virtual void AppRequestDialog(const AppRequest& request, std::function<void(const AppRequestResult&)> done) = 0;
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
    // The store's update information. Success: a newer version is in the
    // store; Cancel: none; Error: the information could not be had.
    virtual void CheckForUpdate(SdkDone done) = 0;
    // The store's own immediate-update screen, over the app; its answer comes
    // when that screen is done: Success when the update was accepted.
    virtual void StartImmediateUpdate(SdkDone done) = 0;
    // The store's review sheet in two steps: a request prepares a review
    // (Success: the answer's message is the store's handle for it), and a
    // launch shows the sheet for that handle; its answer comes when the sheet
    // is done, and says nothing about what the player wrote.
    virtual void RequestReview(SdkDone done) = 0;
    virtual void LaunchReview(const std::string& review, SdkDone done) = 0;
};

// What the share sheet is handed: a picture file (no type given), the
// subject, the chooser's title and the text.
struct ShareRequest {
    std::string file, subject, title, text;
};

class ShareSdk {
public:
    virtual ~ShareSdk() = default;
    // Opens the sheet; an error answer means there is no sheet to open.
    virtual void Share(const ShareRequest& request, SdkDone done) = 0;
};

} // namespace tessivo
