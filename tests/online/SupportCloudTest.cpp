// A support message against the local table server, through the verifying proxy.

#include "CloudPeers.h"

#include "SyncScene.h"

#include "core/LogCapture.h"
#include "core/SettingKeys.h"

namespace tessivo::test {
namespace {

using nlohmann::json;

class SupportCloudTest : public CloudFixture {
protected:
    void SetUp() override
    {
        CloudFixture::SetUp();
        if (!peers)
            GTEST_SKIP() << "needs the local cloud peers (moto_server and the verifying proxy): run scripts/test, which starts them";
        space = NewNamespace();
        config.Set("cloud_identity_pool", space.pool);
        settings.Set(setting::UserUniqueId, space.identity);
        m_provided.Provide<WallClock>(clock);
        world = std::make_unique<SyncScene>(m_provided, settings, config);
        frame = [this](double length) { world->Frame(length); };
        NewGateway()->callInitOfAwsData(); // the launch's sync runs first
        int idle = 0;
        ASSERT_TRUE(PumpUntil([&] {
            idle = !world->manager->IsSyncing() && transport.Pending() == 0 ? idle + 1 : 0;
            return idle >= 3;
        }));
    }
    void TearDown() override
    {
        if (world)
            PumpUntil([this] { return transport.Pending() == 0; }, 10);
        frame = nullptr;
        world.reset();
        CloudFixture::TearDown();
    }

    std::optional<bool> Send(const std::string& message)
    {
        std::optional<bool> outcome;
        world->manager->SendSupportDataToAWS("player@example.com", message, "Suggestion", [&](bool sent) { outcome = sent; });
        EXPECT_TRUE(PumpUntil([&] { return outcome.has_value(); }));
        return outcome;
    }
    json Stored(const std::string& date)
    {
        return GetItem("SupportData", { { "Unique_Id", { { "S", space.identity } } }, { "RegisterDate", { { "S", date } } } });
    }

    ManualWallClock clock { std::chrono::sys_days { std::chrono::year(2025) / 1 / 31 } + std::chrono::hours(13) + std::chrono::minutes(5) };
    Namespace space;
    std::unique_ptr<SyncScene> world;
};

TEST_F(SupportCloudTest, TheMessageIsStoredWholeAndARefusalIsReported)
{
    EXPECT_EQ(Send("Level 3 & 4 = too hard"), true);
    const json item = Stored("2025-01-31 13:05:00");
    ASSERT_TRUE(item.is_object()) << "stored under its 24-hour key";
    EXPECT_EQ(item.size(), 16u);
    for (const auto& [name, value] : item.items())
        EXPECT_TRUE(value.contains("S")) << name << " is a string: " << value;
    EXPECT_EQ(item["Comment"], (json { { "S", "Level 3 & 4 = too hard" } }));
    EXPECT_EQ(item["Coins"], (json { { "S", "100" } }));

    clock.now += std::chrono::hours(12); // 01:05 the next day: a key of its own
    Fault("fail", "PutItem", "SupportData");
    EXPECT_EQ(Send("again"), false);
    EXPECT_TRUE(Stored("2025-02-01 01:05:00").is_null());
}

TEST_F(SupportCloudTest, EachArrivedShareBannerMovesTheCounterOnAndAMissingOneKeepsIt)
{
    const std::string bucket = UniqueName("tessivo-banners-");
    config.Set(DataBaseManager::kShareBannerBucketKey, bucket);
    ASSERT_EQ(StorePut(bucket, "", "").status, 200);
    ASSERT_EQ(StorePut(bucket, "NativeShareBanners/Banner_1.jpg", std::string("\xff\xd8\xff\xe0 banner", 11)).status, 200);

    world->manager->GetConstantVariableForNativeShareBanner();
    Frames(30);
    EXPECT_EQ(ProxyGet("/__proxy/objects?prefix=/" + bucket), json::array()) << "it waits for its constants";
    world->manager->isNativeShareBannerConstantFetched = true;
    ASSERT_TRUE(PumpUntil([&] { return settings.Get(setting::CurrentlyDownloadedNativeShareBanner) == 1; }));

    LogCapture log;
    world->manager->DownLoadNativeShareBanners(); // Banner_2.jpg is not there
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("Banner_2.jpg", LogLevel::Error); }));
    EXPECT_EQ(settings.Get(setting::CurrentlyDownloadedNativeShareBanner), 1);
    EXPECT_EQ(ProxyGet("/__proxy/objects?prefix=/" + bucket), (json { "/" + bucket + "/NativeShareBanners/Banner_1.jpg",
                                                                      "/" + bucket + "/NativeShareBanners/Banner_2.jpg" }));
}

} // namespace
} // namespace tessivo::test
