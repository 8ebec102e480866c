#include "core/Config.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/LogCapture.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace tessivo {
namespace {

struct TempDir : ::testing::Test {
    std::string dir;
    void SetUp() override
    {
        dir = (std::filesystem::temp_directory_path() / ("tessivo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        Files::SetBeforeRenameHook({});
        std::filesystem::remove_all(dir);
    }
};

using SettingsTest = TempDir;

TEST_F(SettingsTest, ValuesPersistAcrossRunsByTypeAndMissingIsNotZero)
{
    const std::string path = dir + "/settings.json";
    {
        Settings s(path);
        EXPECT_FALSE(s.Has("GDPRPopup"));
        EXPECT_EQ(s.GetInt("GDPRPopup", -1), -1);
        s.SetInt("GDPRPopup", 0);
        s.SetFloat("Volume", 0.25f);
        s.SetString("CurrentLanguage", "Deutsch ü");
        s.SetInt("Gone", 3);
        s.Delete("Gone");
    }
    Settings again(path);
    EXPECT_TRUE(again.Has("GDPRPopup"));
    EXPECT_EQ(again.GetInt("GDPRPopup", -1), 0);
    EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(again.GetString("CurrentLanguage"), "Deutsch ü");
    EXPECT_FALSE(again.Has("Gone"));
    EXPECT_EQ(again.GetInt("CurrentLanguage", 7), 7) << "a string is not read as an int";
    again.DeleteAll();
    EXPECT_FALSE(Settings(path).Has("GDPRPopup"));
}

TEST_F(SettingsTest, CrashBetweenWriteAndRenameKeepsTheOldFile)
{
    const std::string path = dir + "/settings.json";
    {
        Settings s(path);
        s.SetInt("TotalScore", 10);
        Files::SetBeforeRenameHook([](const std::string&) { return false; }); // "crash" here
        s.SetInt("TotalScore", 20);
        Files::SetBeforeRenameHook({});
    }
    EXPECT_TRUE(Files::Exists(path + ".tmp"));
    Settings after(path);
    EXPECT_EQ(after.GetInt("TotalScore"), 10);
}

TEST_F(SettingsTest, UnreadableFileIsKeptAsideAndLogged)
{
    const std::string path = dir + "/settings.json";
    ASSERT_TRUE(Files::WriteAtomically(path, "{ not json"));
    LogCapture log;
    Settings s(path);
    EXPECT_FALSE(s.Has("anything"));
    EXPECT_TRUE(log.Contains("unreadable", LogLevel::Error));
    EXPECT_TRUE(Files::Exists(path + ".corrupt"));
}

TEST_F(SettingsTest, OutOfRangeIntsTakeTheNearestEndAndTheRestLoads)
{
    const std::string path = dir + "/settings.json";
    ASSERT_TRUE(Files::WriteAtomically(path, R"({"int": {"Big": 2147483648, "Huge": 18446744073709551615, "Low": -99999999999,
                                                        "Fine": 7}, "string": {"CurrentLanguage": "Dansk"}})"));
    LogCapture log;
    Settings s(path);
    EXPECT_EQ(s.GetInt("Big"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.GetInt("Huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.GetInt("Low"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("Fine"), 7);
    EXPECT_EQ(s.GetString("CurrentLanguage"), "Dansk");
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
    s.SetInt("Coins", 1);
    bool full = true;
    Files::SetBeforeRenameHook([&](const std::string&) { return !full; });
    s.SetInt("Coins", 2);
    s.SetInt("Coins", 3);
    EXPECT_TRUE(s.Unsaved());
    EXPECT_FALSE(s.RetrySave());
    EXPECT_EQ(told, 1) << "one run of failures is told once";
    EXPECT_EQ(Settings(path).GetInt("Coins"), 1);

    full = false;
    EXPECT_TRUE(s.RetrySave());
    EXPECT_FALSE(s.Unsaved());
    EXPECT_EQ(Settings(path).GetInt("Coins"), 3);
    full = true;
    s.SetInt("Coins", 4);
    EXPECT_EQ(told, 2) << "a disk that fills again is told again";
    full = false;
    s.SetInt("Coins", 5);
    EXPECT_FALSE(s.Unsaved());
    EXPECT_EQ(Settings(path).GetInt("Coins"), 5);
    Files::SetBeforeRenameHook({});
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
    EXPECT_EQ(config.Get("cloud_host"), "http://localhost:1");
    ::unsetenv("TESSIVO_CLOUD_HOST");
    EXPECT_FALSE(config.LoadFile(dir + "/none.json"));
}

} // namespace
} // namespace tessivo
