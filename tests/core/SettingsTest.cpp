/*
 * Checks that stored settings survive restarts, crashes, damaged files and a full disk, that
 * setting names cannot collide, and that the environment overrides the configuration file. Each
 * test of files works in a temporary folder of its own. A second Settings opened on the same path
 * stands for the next run of the game, as it sees only what reached the disk. Failed writes are
 * produced by a global hook that runs between writing the temporary file and renaming it.
 */
#include "BuildPaths.h"
#include "core/Config.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/LogCapture.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <regex>
#include <set>
#include <string_view>

namespace tessivo {
namespace {

struct TempDir : ::testing::Test {
    std::string dir;
    void SetUp() override
    {
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folders.
        dir = (std::filesystem::temp_directory_path() / ("tessivo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The hook is global, so one left behind by a test that stopped early would break the
        // writes of the tests after it.
        Files::SetBeforeRenameHook({});
        std::filesystem::remove_all(dir);
    }
};

using SettingsTest = TempDir;

// Keys of the store's own tests, apart from the game's table.
const SettingKey<float> kVolume { "Volume", 0.0f };
const SettingKey<int> kGone { "Gone", 0 }, kCoins { "Coins", 0 }, kBig { "Big", 0 }, kHuge { "Huge", 0 }, kLow { "Low", 0 }, kFine { "Fine", 0 };

TEST_F(SettingsTest, ValuesPersistAcrossRunsByTypeAndMissingIsNotZero)
{
    const std::string path = dir + "/settings.json";
    {
        Settings s(path);
        EXPECT_FALSE(s.Has(setting::GDPRPopup));
        // A fallback of -1 tells a missing value from a stored 0, which the second run below must
        // read back as 0.
        EXPECT_EQ(s.Find(setting::GDPRPopup).value_or(-1), -1);
        s.Set(setting::GDPRPopup, 0);
        s.Set(kVolume, 0.25f);
        s.Set(setting::CurrentLanguage, "Deutsch ü");
        s.Set(kGone, 3);
        s.Delete(kGone);
    }
    Settings again(path);
    EXPECT_TRUE(again.Has(setting::GDPRPopup));
    EXPECT_EQ(again.Find(setting::GDPRPopup).value_or(-1), 0);
    EXPECT_FLOAT_EQ(again.Get(kVolume), 0.25f);
    EXPECT_EQ(again.Get(setting::CurrentLanguage), "Deutsch ü");
    EXPECT_FALSE(again.Has(kGone));
    EXPECT_EQ(again.Get(SettingKey<int> { setting::CurrentLanguage.name, 7 }), 7) << "a string is not read as an int";
    EXPECT_EQ(again.Get(SettingKey<int> { "Missing", 5 }), 5) << "a missing key reads as its default";
    again.DeleteAll();
    // Read through a new object, which shows that the deletion reached the file and not just the
    // memory.
    EXPECT_FALSE(Settings(path).Has(setting::GDPRPopup));
}

TEST_F(SettingsTest, CrashBetweenWriteAndRenameKeepsTheOldFile)
{
    const std::string path = dir + "/settings.json";
    {
        Settings s(path);
        s.Set(setting::TotalScore, 10);
        // Returning false stops the save before the rename: the new value is left in the .tmp file
        // and settings.json still holds 10.
        Files::SetBeforeRenameHook([](const std::string&) { return false; }); // "crash" here
        s.Set(setting::TotalScore, 20);
        Files::SetBeforeRenameHook({});
    }
    EXPECT_TRUE(Files::Exists(path + ".tmp"));
    Settings after(path);
    EXPECT_EQ(after.Get(setting::TotalScore), 10);
}

TEST_F(SettingsTest, UnreadableFileIsKeptAsideAndLogged)
{
    const std::string path = dir + "/settings.json";
    ASSERT_TRUE(Files::WriteAtomically(path, "{ not json"));
    LogCapture log;
    Settings s(path);
    // The store still opens, just empty, and the damaged file is kept under another name, so the
    // next save does not destroy it.
    EXPECT_FALSE(s.Has(kGone));
    EXPECT_TRUE(log.Contains("unreadable", LogLevel::Error));
    EXPECT_TRUE(Files::Exists(path + ".corrupt"));
}

TEST_F(SettingsTest, OutOfRangeIntsTakeTheNearestEndAndTheRestLoads)
{
    const std::string path = dir + "/settings.json";
    // Big is one past the largest int, and Huge is the largest unsigned 64-bit number, which would
    // turn into -1 if it were simply cast. One bad number must not cost the player the other
    // settings, so the file is not put aside as corrupt.
    ASSERT_TRUE(Files::WriteAtomically(path, R"({"int": {"Big": 2147483648, "Huge": 18446744073709551615, "Low": -99999999999,
                                                        "Fine": 7}, "string": {"CurrentLanguage": "Dansk"}})"));
    LogCapture log;
    Settings s(path);
    EXPECT_EQ(s.Get(kBig), std::numeric_limits<int>::max());
    EXPECT_EQ(s.Get(kHuge), std::numeric_limits<int>::max());
    EXPECT_EQ(s.Get(kLow), std::numeric_limits<int>::min());
    EXPECT_EQ(s.Get(kFine), 7);
    EXPECT_EQ(s.Get(setting::CurrentLanguage), "Dansk");
    EXPECT_TRUE(log.Contains("stored setting Huge is out of range", LogLevel::Error));
    EXPECT_FALSE(Files::Exists(path + ".corrupt"));
}

TEST_F(SettingsTest, AFailedWriteIsToldOnceAndWrittenByTheNextChangeOrARetry)
{
    const std::string path = dir + "/settings.json";
    int told = 0;
    Connections connections;
    connections.Add(Settings::OnSaveFailedEvent, [&] { ++told; });
    Settings s(path);
    s.Set(kCoins, 1);
    bool full = true;
    // Refuses the rename for as long as the disk is "full". It refers to a local variable, so it
    // is taken out again before the test returns.
    Files::SetBeforeRenameHook([&](const std::string&) { return !full; });
    s.Set(kCoins, 2);
    s.Set(kCoins, 3);
    // Two changes and a retry have failed by now, yet the player was told once and the file still
    // holds 1. The value 3 waits in memory.
    EXPECT_TRUE(s.Unsaved());
    EXPECT_FALSE(s.RetrySave());
    EXPECT_EQ(told, 1) << "one run of failures is told once";
    EXPECT_EQ(Settings(path).Get(kCoins), 1);

    full = false;
    EXPECT_TRUE(s.RetrySave());
    EXPECT_FALSE(s.Unsaved());
    EXPECT_EQ(Settings(path).Get(kCoins), 3);
    full = true;
    // The successful retry ended the first run of failures, so this failure is reported anew. The
    // next change then writes by itself, without a retry.
    s.Set(kCoins, 4);
    EXPECT_EQ(told, 2) << "a disk that fills again is told again";
    full = false;
    s.Set(kCoins, 5);
    EXPECT_FALSE(s.Unsaved());
    EXPECT_EQ(Settings(path).Get(kCoins), 5);
    Files::SetBeforeRenameHook({});
}

// A repeated name would make two settings share one stored value; a fixed name
// that a family can build would do the same.
TEST(SettingKeysTest, EveryStoredNameIsUniqueAndNoFamilyBuildsAFixedOne)
{
    const auto names = setting::AllNames();
    std::set<std::string_view> seen;
    for (std::string_view name : names)
        EXPECT_TRUE(seen.insert(name).second) << name << " is declared twice";

    // The list is kept by hand beside the declarations: a key left out of it would escape this check.
    const auto header = Files::Read(std::string(TESSIVO_DATA_SOURCE_DIR) + "/../core/SettingKeys.h");
    ASSERT_TRUE(header);
    // Matches the declarations of fixed keys and captures the quoted name. A declaration written
    // in another form would not be found, and the count below would then differ from the list.
    const std::regex declared(R"re(inline const SettingKey<[^>]+> \w+ \{ "([^"]+)")re");
    int count = 0;
    for (auto it = std::sregex_iterator(header->begin(), header->end(), declared); it != std::sregex_iterator(); ++it, ++count)
        EXPECT_TRUE(seen.count((*it)[1].str())) << (*it)[1].str() << " is declared but not in AllNames()";
    // Together with the check in the loop, this also catches a listed name that has no
    // declaration.
    EXPECT_EQ(count, static_cast<int>(names.size()));

    // Built with 0 throughout, so that stripping the trailing zeros leaves the prefix: a member
    // "Name0" would give "Name".
    const std::string families[] = { setting::ThemeStatus(0).name, setting::BlockStatus(0).name, setting::AvatarStatus(0).name,
        setting::SessionsOnDay(0, 0).name, setting::ChapterCompleted("0").name, setting::IdentityPoolId("0").name };
    for (std::string_view name : names)
        for (const std::string& member : families) {
            // Every family ends in its number or name: what comes before it is the family's own prefix.
            const std::string_view prefix = std::string_view(member).substr(0, member.find_last_not_of('0') + 1);
            // Only a name that goes on with a digit after the prefix collides. The length is
            // compared first so that the index stays inside the name, and the cast is there
            // because isdigit must not be given a negative value.
            const bool built = name.starts_with(prefix) && name.size() > prefix.size()
                && std::isdigit(static_cast<unsigned char>(name[prefix.size()]));
            EXPECT_FALSE(built) << name << " could be built by the family of " << member;
        }
}

using ConfigTest = TempDir;

TEST_F(ConfigTest, FileValuesWithEnvironmentOverride)
{
    ASSERT_TRUE(Files::WriteAtomically(dir + "/deploy.json", R"({"cloud_host":"http://127.0.0.1:9000","banner_slots":3})"));
    Config config;
    ASSERT_TRUE(config.LoadFile(dir + "/deploy.json"));
    EXPECT_EQ(config.Get("cloud_host"), "http://127.0.0.1:9000");
    EXPECT_EQ(config.GetInt("banner_slots", 0), 3);
    EXPECT_EQ(config.Get("missing", "fallback"), "fallback");
    ::setenv("TESSIVO_CLOUD_HOST", "http://localhost:1", 1);
    // The variable is set after the file was loaded and still wins, so it is looked up when the
    // value is read. Its name is the key in capitals behind TESSIVO_.
    EXPECT_EQ(config.Get("cloud_host"), "http://localhost:1");
    ::unsetenv("TESSIVO_CLOUD_HOST");
    EXPECT_FALSE(config.LoadFile(dir + "/none.json"));
}

} // namespace
} // namespace tessivo
