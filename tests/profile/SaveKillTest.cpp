#include "ProfileFixture.h"

#include "core/Files.h"
#include "core/Random.h"
#include "core/SettingKeys.h"
#include "profile/UserProfile.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace tessivo {

using SaveKillTest = ProfileManagerFixture;

namespace {

const SettingKey<int> kSaves { "saves", 0 }; // the child's progress, apart from the game's keys

// Saves the profile and the stored settings over and over until it is killed.
[[noreturn]] void SaveForever(const std::string& dir)
{
    Settings stored(dir + "/settings.json");
    UserProfileData record;
    for (int i = 0;; ++i) {
        record._TotalCoins = i;
        record.UserProfileDataClassToXml(true);
        stored.Set(kSaves, i);
    }
}

std::vector<std::string> TemporaryFiles(const std::string& dir)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.path().extension() == ".tmp")
            found.push_back(entry.path().string());
    return found;
}

} // namespace

// A save is a write, a flush and a rename; a kill at any moment of it must leave
// files that read whole, and the next start must clear what the kill cut short.
TEST_F(SaveKillTest, KillsAtRandomMomentsLeaveEveryFileReadableAndTheNextStartNoTemporaryFile)
{
    {
        Settings stored(PathOf("settings.json"));
        stored.Set(kSaves, -1);
        UserProfileData().UserProfileDataClassToXml(true);
    }
    Random random(7);
    int cutShort = 0;
    for (int kill = 0; kill < 300; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(m_dir);
        std::this_thread::sleep_for(std::chrono::microseconds(random.Below(6000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;

        cutShort += !TemporaryFiles(m_dir).empty();
        Files::RemoveStaleTemporaries(m_dir); // what the app does at start
        ASSERT_EQ(TemporaryFiles(m_dir), std::vector<std::string> {}) << "after kill " << kill;
        const auto save = XmlToClass::xmlToClass<UserProfileData>(UserProfileData::FileName, m_dir);
        ASSERT_EQ(save.failure, XmlToClass::Failure::None) << "after kill " << kill;
        ASSERT_TRUE(Settings(PathOf("settings.json")).Has(kSaves)) << "after kill " << kill;
    }
    EXPECT_GT(cutShort, 0) << "no kill landed inside a write: the test proves nothing";
}

} // namespace tessivo
