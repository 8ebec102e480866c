/*
 * Gives each profile test its own folder, settings and key, so that tests neither see each other
 * nor the machine they run on. SetUp builds the folder first, then the services that need it, and
 * registers them with the Locator; TearDown takes them back before it deletes the folder.
 * ProfileManagerFixture adds a profile whose saves and cloud updates can be read back.
 */
#pragma once

#include "core/Config.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/RecordingAppServices.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "online/RecordingAWSManager.h"
#include "profile/DataEncryptor.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace tessivo {

// A private data folder of its own, in-memory stored settings, the shipped
// resources and a known data key for every test.
class ProfileFixture : public ::testing::Test {
protected:
    // Its 32 characters serve directly as the 32 key bytes of AES-256. The pinned cipher texts
    // depend on it.
    static constexpr const char* TestKey = "12345678901234567890123456789012";

    void SetUp() override
    {
        // The process id separates test programs running side by side, the counter the tests
        // within one.
        static std::atomic<int> counter { 0 };
        m_dir = (std::filesystem::temp_directory_path()
                 / ("tessivo-profile-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                    .string();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_app = std::make_unique<RecordingAppServices>(m_dir);
        // The environment wins over the settings, so a key set there would displace TestKey. It is
        // kept for TearDown to put back.
        if (const char* env = std::getenv("TESSIVO_DATA_KEY"))
            m_savedEnvKey = env;
        ::unsetenv("TESSIVO_DATA_KEY");
        m_config.Set(DataEncryptor::ConfigKey, TestKey);
        m_provided.Provide<AppServices>(*m_app).Provide<Settings>(m_settings).Provide<Config>(m_config).Provide<Resources>(m_resources);
    }

    void TearDown() override
    {
        // The hook is global and may refer to locals of a test that has ended early.
        Files::SetBeforeRenameHook(nullptr);
        m_provided.Undo();
        if (m_savedEnvKey)
            ::setenv("TESSIVO_DATA_KEY", m_savedEnvKey->c_str(), 1);
        std::filesystem::remove_all(m_dir);
    }

    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }
    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the bytes can be read back
        // at once.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name) const { return Files::Read(PathOf(name)).value_or("<missing>"); }
    std::string Deciphered(const std::string& name) const
    {
        // Text that is not Base64 comes through unchanged, so a missing file yields "<missing>"
        // and a plain save yields itself.
        return DataEncryptor::Decrypt(ReadFile(name)).value_or("<undecipherable>");
    }

    std::string m_dir;
    std::unique_ptr<RecordingAppServices> m_app;
    Settings m_settings;
    Config m_config;
    Resources m_resources { TESSIVO_DATA_SOURCE_DIR };
    std::optional<std::string> m_savedEnvKey;
    // Declared last, so it is destroyed before the services it refers to.
    Locator::Scope m_provided;
};

} // namespace tessivo

#include "profile/UserProfile.h"

namespace tessivo {

// Adds the recording cloud gateway and helpers to read the save back.
class ProfileManagerFixture : public ProfileFixture {
protected:
    std::unique_ptr<UserProfile> StartProfile()
    {
        auto profile = std::make_unique<UserProfile>();
        // Drops updates sent during construction, so tests count from zero.
        m_cloud.updates.clear();
        return profile;
    }
    // The record as it is on disk right now.
    UserProfileData SavedRecord() const
    {
        auto record = XmlToClass::stringToClass<UserProfileData>(Deciphered("UserData.xml"));
        EXPECT_TRUE(record) << "the save does not read back";
        return record.value_or(UserProfileData {});
    }

    RecordingAWSManager m_cloud;
};

} // namespace tessivo
