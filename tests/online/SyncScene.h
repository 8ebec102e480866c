#pragma once

// The profile sync as the app runs it: a scene with the UI canvas and the
// screen stack, the player's profile in a private data folder of its own, and
// the sync manager. The gateway is the test's: the recording one, or the real
// one against the local cloud peers.

#include "core/Config.h"
#include "core/Locator.h"
#include "core/RecordingAppServices.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "online/scene/DataBaseManager.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "profile/DataEncryptor.h"
#include "profile/GameDataType.h"
#include "profile/UserProfile.h"
#include "services/FacebookManager.h"
#include "services/StoredGDPRController.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "shell/ShellComponents.h"
#include "shell/StackManager.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace tessivo::test {

struct SyncScene {
    static constexpr double kFrame = 1.0 / 60;

    // provided: the scope the test installs its collaborators in; settings and config are the test's.
    SyncScene(Locator::Scope& provided, Settings& settings, Config& config)
        : dir(NewDir()), services(dir), resources(TESSIVO_DATA_SOURCE_DIR)
    {
        config.Set(DataEncryptor::ConfigKey, "12345678901234567890123456789012");
        provided.Provide<AppServices>(services).Provide<Resources>(resources).Provide<Scene>(scene).Provide<AudioDevice>(audio);
        provided.Provide<InputState>(input).Provide<FacebookManager>(social);
        consent = std::make_unique<StoredGDPRController>(settings, WallClock::Fallback());
        provided.Set(InputController::_canInput, true).Set(InputController::isLoading, false).Set(Constants::IsFacebookAvailable, true);
        RegisterShellComponents();
        canvas = scene.CreateObject("UICanvas");
        RectOf(*canvas).SetSizeDelta({ 720, 1280 });
        canvas->AddComponent<Canvas>();
        stack = scene.CreateObject("StackManager")->AddComponent<StackManager>();
        stack->SetUICanvas(canvas);
        scene.CreateObject("InputController")->AddComponent<InputController>(); // the input gate, as the app makes it
        profile = std::make_unique<UserProfile>();
        connections.Add(UserProfile::OnGameDataUpdatedEvent, [this](GameDataType, int balance) { coinEvents.push_back(balance); });
        connections.Add(DataBaseManager::OnDataInsertTedInAws, [this] { ++rowKnownEvents; });
        manager = scene.CreateObject("DataBaseManager")->AddComponent<DataBaseManager>();
    }
    ~SyncScene()
    {
        connections.Clear();
        profile.reset();
        consent.reset();
        std::filesystem::remove_all(dir);
    }

    static std::string NewDir()
    {
        static std::atomic<int> counter { 0 };
        auto dir = std::filesystem::temp_directory_path() / ("tessivo-sync-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir.string();
    }

    void Frame(double length = kFrame)
    {
        scene.Frame(length);
        Input::NewFrame();
    }
    void Step(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            Frame();
    }

    UserProfileData& Record() { return *profile->_UserProfileData; }
    // The phone's coins as a test sets them up: balance and free coins, saved.
    void SetCoins(int balance, int free = 0)
    {
        Record()._TotalCoins = balance;
        Record()._FreeCoins = free;
        Record().UserProfileDataClassToXml(false);
        coinEvents.clear();
    }
    std::string Overlay() const
    {
        GameObject* overlay = manager->FacebookSyncGameObjet();
        if (!overlay)
            return "none";
        GameObject* done = overlay->Find("RoundCircle/SyncDone");
        return done && done->ActiveSelf() ? "done" : "syncing";
    }

    std::string dir;
    RecordingAppServices services;
    Resources resources;
    RecordingAudioDevice audio { nullptr, [this] { return scene.GetClock().UnscaledTime(); } };
    InputState input;
    RecordingFacebookManager social;
    std::unique_ptr<StoredGDPRController> consent;
    Scene scene;
    GameObject* canvas = nullptr;
    StackManager* stack = nullptr;
    std::unique_ptr<UserProfile> profile;
    DataBaseManager* manager = nullptr;
    Connections connections;
    std::vector<int> coinEvents;
    int rowKnownEvents = 0;
};

} // namespace tessivo::test
