#pragma once

#include "services/GameServices.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace tessivo {

class GameServicesSdk;
class Settings;
struct SavedGame;
struct SdkAnswer;
class UserProfileData;

// The game-services platform over its SDK. The player is signed in silently
// once consent is given (when made, if it was given in an earlier run, and at
// the start-up gate) or on asking; a sign-in lasts the run, as the platform
// has no sign-out. The platform's name becomes the profile's user name.
class GPGSManager final : public GameServices {
public:
    // The SDK's sign-in statuses.
    enum class Status { Success = 0, InternalError = 1, Canceled = 2 };

    GPGSManager(Settings& stored, GameServicesSdk& sdk);
    ~GPGSManager() override;
    GPGSManager(const GPGSManager&) = delete;
    GPGSManager& operator=(const GPGSManager&) = delete;

    bool isGPGSLogin() const override { return m_signedIn; }
    bool is_Authenticated() const { return m_authenticated; }
    void OnAutoLogin() override;
    void Login() override;
    void Authentication(Status status);

    void UnlockAchievement(const std::string& platformId) override;
    void IncrementAchievement(const std::string& platformId, int steps) override;
    void ShowAchievementsList() override;

    // The platform's saved game, idle: nothing opens the slot yet. Once a slot
    // is open, Save commits the whole profile as JSON, Open reads the bytes
    // (and drops them), Delete does nothing.
    enum class SaveGameOperation { Save = 0, Open = 1, Delete = 2 };
    SaveGameOperation CurrentOperation = SaveGameOperation::Save;
    static constexpr const char* filename = "TessivoProfile";
    void SavedGameServices() {}
    void OnSavedGameOpened(const SdkAnswer& status, const SavedGame& game);
    void LogOut() {}
    // The record as the saved game holds it, UTF-8 text.
    static std::string SavedGameText(const UserProfileData& record);

    nlohmann::json Dump() const;

    static constexpr const char* defaultId = "1";

private:
    Settings& m_stored;
    GameServicesSdk& m_sdk;
    bool m_signedIn = false;
    bool m_authenticated = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
