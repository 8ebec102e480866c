#pragma once

#include "shell/ShellFixture.h"

#include "core/Config.h"
#include "core/Files.h"
#include "engine/ui/Templates.h"
#include "online/RecordingAWSManager.h"
#include "profile/DataEncryptor.h"
#include "profile/UserProfile.h"
#include "profile/scene/ProfileScene.h"
#include "profile/scene/UserDataManager.h"
#include "services/GameServices.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace tessivo::test {

// The shell's scene with a private data folder, a known data key, the profile
// and the achievement store loaded, the game services signed in and the cloud
// recorded.
class ProfileSceneFixture : public ShellFixture {
protected:
    ProfileSceneFixture() : dir(FreshDir()), appServices(dir)
    {
        config.Set(DataEncryptor::ConfigKey, "12345678901234567890123456789012");
        ::unsetenv("TESSIVO_DATA_KEY");
        scope.Provide<AppServices>(appServices).Provide<Config>(config).Provide<GameServices>(gameServices);
        RegisterProfileComponents();
        MakeAudioController();
        profile = std::make_unique<UserProfile>();
        cloud.updates.clear();
        store = scene.CreateObject("UserDataManager")->AddComponent<UserDataManager>();
        Step(UserDataManager::LoadDelay + 0.1);
    }
    ~ProfileSceneFixture() override
    {
        // The store goes while its data folder is still the test's.
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            scene.Root(i)->Destroy();
        scene.FlushDestroys();
        std::filesystem::remove_all(dir);
    }

    static std::string FreshDir()
    {
        static std::atomic<int> counter { 0 };
        auto path = std::filesystem::temp_directory_path() / ("tessivo-scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path.string();
    }

    Achievements& Achievement(const std::string& id) { return store->achDetails()[store->Store().IndexOf(id)]; }

    std::string dir;
    Locator::Scope scope;
    RecordingAppServices appServices;
    Config config;
    RecordingGameServices gameServices;
    RecordingAWSManager cloud;
    std::unique_ptr<UserProfile> profile;
    UserDataManager* store = nullptr;
};

} // namespace tessivo::test
