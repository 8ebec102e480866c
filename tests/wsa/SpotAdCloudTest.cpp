#include "SpotAdHarness.h"

#include "core/Log.h"
#include "core/SettingKeys.h"
#include "online/CloudPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tessivo {
namespace {

// The catalogue through the real gateway against the local object store; the
// proxy in front of it lists every object read, so the test counts requests.
// The bucket's name is fixed, so one test walks the runs in turn.
class SpotAdCloudTest : public test::CloudFixture {
protected:
    void SetUp() override
    {
        CloudFixture::SetUp();
        TESSIVO_SKIP_WITHOUT_PEERS(peers);
        const std::string pool = CreateIdentityPool();
        ASSERT_FALSE(pool.empty());
        config.Set("cloud_identity_pool", pool);
        world = std::make_unique<test::SpotAdWorld>(settings);
        world->Engage();
        world->after = timers.Hook();
        settings.Set(setting::SpotAdDataUpdate, "2026-12-01 10:00:00");
        Log::SetSink([this](LogLevel, std::string_view line) {
            if (line.find("spot ads: requesting ") != std::string_view::npos)
                logged.push_back({ std::string(line.substr(line.find("requesting ") + 11)), timers.Now() });
        });
    }

    void TearDown() override
    {
        Log::SetSink({});
        if (world)
            world->controller.reset();
        CloudFixture::TearDown();
        world.reset();
    }

    // The server catalogue with its images, and a key named like a path out of the cache.
    void Upload()
    {
        StorePut(kBucket, "", "");
        csv = test::ReadFixture("SpotAd_GameDetails.csv");
        ASSERT_EQ(StorePut(kBucket, "SpotAdCsv/SpotAd_GameDetails.csv", csv).status, 200);
        for (const char* folder : { "SpotAdIcons", "SpotAdBannerGoogle" })
            for (const auto& file : std::filesystem::directory_iterator(test::SpotAdFixture(folder)))
                ASSERT_EQ(StorePut(kBucket, std::string(folder) + "/" + file.path().filename().string(), *Files::Read(file.path())).status,
                          200);
        StorePut(kBucket, "SpotAdIcons/../../UserData.xml", "<evil/>");
    }

    std::vector<std::string> Reads()
    {
        std::vector<std::string> reads;
        for (const auto& path : ProxyGet(std::string("/__proxy/objects?prefix=/") + kBucket + "/"))
            reads.push_back(path.get<std::string>().substr(std::string(kBucket).size() + 2));
        return reads;
    }

    // One run of the app over the same data folder until settled() holds; it
    // then lingers to show nothing more is asked for, unless it quits at once.
    std::vector<std::string> RunOnce(const std::function<bool()>& settled, bool linger = true)
    {
        const std::size_t before = Reads().size();
        logged.clear();
        world->Run();
        EXPECT_TRUE(PumpUntil(settled, 60));
        if (linger) {
            Frames(60 * 21); // what a late pass would still ask for
            PumpUntil([&] { return transport.Pending() == 0; }, 10);
        }
        Spot().OnApplicationQuit();
        std::vector<std::string> reads = Reads();
        return { reads.begin() + static_cast<long>(before), reads.end() };
    }
    SpotAdController& Spot() { return *world->controller; }

    static constexpr const char* kBucket = "spotadlive";
    struct Logged {
        std::string key;
        double at;
    };
    std::vector<Logged> logged;
    std::unique_ptr<test::SpotAdWorld> world;
    std::string csv;
};

TEST_F(SpotAdCloudTest, RunsFetchWhatIsMissingOrChangedOnceAndNothingElse)
{
    Upload();
    NewGateway();
    const std::string save = world->File("/UserData.xml");
    ASSERT_TRUE(Files::WriteAtomically(save, "<UserData coins=\"40\"/>"));
    int starts = 0;
    Connection listening(CrossPromotionLink::SpotAdStart, [&] { ++starts; });

    // Third session, fresh cache: every file once, in the passes' order and pace.
    std::vector<std::string> reads = RunOnce([&] { return Spot().IsSpotAdAvailable(); });
    std::vector<std::string> expected = { "SpotAdCsv/SpotAd_GameDetails.csv" };
    for (const char* g : { "kidspaint", "tinyfarm", "hexlink", "glowpipes", "marblemaze", "starsort", "wordweave" })
        expected.push_back(std::string("SpotAdIcons/") + g + "_icon.png");
    for (const char* g : { "hexlink", "glowpipes", "marblemaze", "starsort", "wordweave", "kidspaint", "tinyfarm" })
        expected.push_back(std::string("SpotAdBannerGoogle/") + g + "_banner.png");
    std::vector<std::string> sortedReads = reads, sortedExpected = expected;
    std::sort(sortedReads.begin(), sortedReads.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedReads, sortedExpected); // a pass's downloads overlap: the store may see them in any order
    ASSERT_EQ(logged.size(), expected.size());
    // Game time from the first pass's start (2 s before its first request).
    const std::vector<double> paced = { 0, 2, 2, 4, 4, 6, 6, 8, 10, 10, 12, 12, 14, 16, 16 };
    for (std::size_t i = 1; i < logged.size(); ++i) {
        EXPECT_EQ(logged[i].key, expected[i]);
        EXPECT_NEAR(logged[i].at - logged[1].at + 2, paced[i], 0.05) << expected[i];
    }
    EXPECT_TRUE(Spot().IsSpotAdAvailable());
    EXPECT_GE(starts, 2);
    EXPECT_EQ(settings.Get(setting::SpotAdDataUpdateDate), "2026-12-01 10:00:00");

    // The next run reads the cache.
    EXPECT_EQ(RunOnce([&] { return Spot().IsSpotAdAvailable(); }), std::vector<std::string> {});

    // A new server stamp and one game's new column 18: the catalogue and that game's images.
    // Its icon's answer is cut halfway: the old icon stays whole, and its banner still comes.
    const std::size_t end = csv.find('\n', csv.find("\nMARBLEMAZE,") + 1);
    csv = csv.substr(0, csv.rfind(',', end) + 1) + "2026-12-01 09:00:00" + csv.substr(end);
    ASSERT_EQ(StorePut(kBucket, "SpotAdCsv/SpotAd_GameDetails.csv", csv).status, 200);
    settings.Set(setting::SpotAdDataUpdate, "2026-12-02 10:00:00");
    ProxyControl("/__proxy/truncate", { { "path", "/spotadlive/SpotAdIcons/marblemaze_icon.png" } });
    EXPECT_EQ(RunOnce([&] { return Spot().DownloadedBannerList.size() == 7; }),
              (std::vector<std::string> { "SpotAdCsv/SpotAd_GameDetails.csv", "SpotAdIcons/marblemaze_icon.png",
                                          "SpotAdBannerGoogle/marblemaze_banner.png" }));
    EXPECT_FALSE(Spot().IsSpotAdAvailable());
    const std::string icon = world->File("/SpotAdData/Icon/marblemaze_icon.png");
    const std::string old = test::ReadFixture("SpotAdIcons/marblemaze_icon.png");
    EXPECT_EQ(Files::Read(icon), std::string(old.rbegin(), old.rend()));
    EXPECT_FALSE(Files::Exists(icon + ".tmp"));

    // A damaged catalogue cache is fetched again; quitting right after the icons came keeps their stamps.
    Files::WriteAtomically(world->File(SpotAdController::kCsvFile), "\x01garbage\xfe");
    EXPECT_EQ(RunOnce([&] { return Spot().DownloadedIconList.size() == 7; }, false),
              (std::vector<std::string> { "SpotAdCsv/SpotAd_GameDetails.csv", "SpotAdIcons/marblemaze_icon.png" }));
    EXPECT_EQ(RunOnce([&] { return Spot().IsSpotAdAvailable(); }), std::vector<std::string> {});

    for (const std::string& read : Reads())
        EXPECT_EQ(read.find("UserData"), std::string::npos) << read;
    EXPECT_EQ(*Files::Read(save), "<UserData coins=\"40\"/>");
}

TEST_F(SpotAdCloudTest, WithoutAServerNothingHangsAndNothingIsKept)
{
    config.Set("cloud_endpoint", "http://127.0.0.1:9"); // nothing listens there
    NewGateway();
    world->Run();
    Frames(60 * 3);
    EXPECT_TRUE(PumpUntil([&] { return transport.Pending() == 0; }, 20));
    Frames(60 * 3);
    EXPECT_FALSE(Spot().IsSpotAdAvailable());
    EXPECT_FALSE(Files::Exists(world->File(SpotAdController::kCsvFile)));
}

} // namespace
} // namespace tessivo
