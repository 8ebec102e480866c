#include "services/Analytics.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tessivo {
namespace {

TEST(Analytics, TheDesktopKeepsEveryEventAsOneJsonLine)
{
    const auto path = std::filesystem::temp_directory_path() / ("tessivo-analytics-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    JsonLinesAnalytics analytics(path.string());
    analytics.LogPowerUsedEvent("bombpower", "classic");
    analytics.SetUserProperty("ScoreAchieved", "120");
    analytics.LogWatchVideoOtherLocationEvent("combopower_gameplay");

    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json { { "event", "power_used_bombpower" }, { "parameters", { { "gamemode", "classic" } } } }));
    EXPECT_EQ(lines[1], (nlohmann::json { { "userProperty", "ScoreAchieved" }, { "value", "120" } }));
    EXPECT_EQ(lines[2]["parameters"]["location"], "combopower_gameplay");
    std::filesystem::remove(path);
}

} // namespace
} // namespace tessivo
