#include "core/Files.h"

#include "core/Log.h"
#include "core/RecordingAppServices.h"
#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "economy/scene/SpecialsaleController.h"
#include "online/CloudPeers.h"
#include "profile/DataEncryptor.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace tessivo {
namespace {

namespace fs = std::filesystem;

std::string DesignCsv(const std::string& zip, const std::string& start, const std::string& end)
{
    std::vector<std::string> f(51, "#FFD700");
    f[0] = "Google", f[1] = "Tessivo", f[2] = zip, f[3] = "Christmas", f[4] = start, f[5] = end, f[7] = "", f[40] = "false";
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i)
        line += (i ? "," : "") + f[i];
    return "platform,GameName,ZipName,SaleName,StartDate,EndDate\n" + line + "\n";
}

std::string TextsCsv()
{
    std::string row = "Christmas_SaleTitle,Christmas Sale,Rebajas";
    for (int c = 3; c <= 26; ++c)
        row += ",T" + std::to_string(c);
    return "SaleName,English\n" + row + "\nChristmas_MainMenuTitle,Sale!,Venta,x,x,x,x,x,x,x,x,x,x,x\n";
}

std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    const std::string path = ::testing::TempDir() + "dysale-" + std::to_string(::getpid()) + ".zip";
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : entries)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, content.data(), content.size(), 0), 0);
    zip_close(z);
    std::string bytes = Files::Read(path).value_or("");
    fs::remove(path);
    return bytes;
}

// The dynamic sale through the real gateway against the local object store;
// the proxy lists every object read, so each refresh's requests are counted.
// The bucket's name is fixed, so one test walks the refresh table in turn.
class DynamicSaleCloudTest : public test::CloudFixture {
protected:
    void SetUp() override
    {
        CloudFixture::SetUp();
        TESSIVO_SKIP_WITHOUT_PEERS(peers);
        const std::string pool = CreateIdentityPool();
        ASSERT_FALSE(pool.empty());
        config.Set("cloud_identity_pool", pool);
        config.Set(DataEncryptor::ConfigKey, "12345678901234567890123456789012");
        static std::mt19937_64 random { std::random_device {}() };
        dataDir = ::testing::TempDir() + "dysale_" + std::to_string(random());
        fs::create_directories(dataDir);
        services = std::make_unique<RecordingAppServices>(dataDir);
        provided.Provide<AppServices>(*services).Provide<WallClock>(clock);
    }
    void TearDown() override
    {
        sale.reset();
        CloudFixture::TearDown();
        provided.Undo();
        fs::remove_all(dataDir);
    }

    std::vector<std::string> Reads()
    {
        std::vector<std::string> reads;
        for (const auto& path : ProxyGet(std::string("/__proxy/objects?prefix=/") + kBucket + "/"))
            reads.push_back(path.get<std::string>().substr(std::string(kBucket).size() + 2));
        return reads;
    }
    // A new run of the app: one refresh, until settled() holds, then a little more to show nothing else is asked.
    std::vector<std::string> Refresh(const std::function<bool()>& settled)
    {
        const std::size_t before = Reads().size();
        sale.reset();
        sale = std::make_unique<SpecialsaleController>(timers.Hook());
        sale->LoadDynamicSale();
        EXPECT_TRUE(PumpUntil(settled, 60));
        Frames(90);
        PumpUntil([&] { return transport.Pending() == 0; }, 10);
        const std::vector<std::string> reads = Reads();
        return { reads.begin() + static_cast<long>(before), reads.end() };
    }
    std::string File(const std::string& p) const { return dataDir + p; }

    static constexpr const char* kBucket = "lvdynamicsale";
    // 20 Dec 2026, noon, on this machine's clock; the sale runs 19 to 21 December.
    ManualWallClock clock { LocalTimePoint({ 2026, 12, 20, 12, 0, 0 }) };
    std::string dataDir;
    std::unique_ptr<RecordingAppServices> services;
    Locator::Scope provided;
    std::unique_ptr<SpecialsaleController> sale;
};

TEST_F(DynamicSaleCloudTest, EachRefreshFetchesReadsAndDeletesWhatItsSituationAsks)
{
    StorePut(kBucket, "", "");
    const std::string png = *Files::Read(std::string(TESSIVO_DATA_SOURCE_DIR) + "/../tests/wsa/fixtures/SpotAdIcons/hexlink_icon.png");
    ASSERT_EQ(StorePut(kBucket, "Csv3/Tessivo_DynamicSale_Details.csv", DesignCsv("Sale1", "2026-12-19-00-00-00", "2026-12-21-00-00-00")).status, 200);
    ASSERT_EQ(StorePut(kBucket, "Csv3/DynamicSaleLocalization_Details.csv", TextsCsv()).status, 200);
    ASSERT_EQ(StorePut(kBucket, "DynamicSaledata3/Common/Sale1.zip",
                       Zip({ { "Sale1/M_img_95.png", png }, { "Sale1/ThemeSound.wav", "RIFF" }, { "../escape.png", "x" } }))
                  .status,
              200);
    NewGateway();

    // A fresh install: the default stamps differ, so the design file comes, then the texts and, as the window runs, the artwork.
    EXPECT_EQ(Refresh([&] { return sale->isAllFilesFilled; }),
              (std::vector<std::string> { "Csv3/Tessivo_DynamicSale_Details.csv", "Csv3/DynamicSaleLocalization_Details.csv",
                                          "DynamicSaledata3/Common/Sale1.zip" }));
    EXPECT_EQ(settings.Get(setting::DynamicSaleDataUpdateDate), setting::DynamicSaleDataUpdate2.fallback);
    EXPECT_FALSE(settings.Has(setting::OnlyCsvUpdated));
    EXPECT_EQ(Files::Read(File("/DynamicSaledata/SaleAsset/Sale1/M_img_95.png")), std::string(png.rbegin(), png.rend()));
    EXPECT_FALSE(fs::exists(File("/DynamicSaledata/escape.png")));
    EXPECT_FALSE(fs::exists(File("/DynamicSaledata/SaleAsset.partial")));
    const std::string cached = *Files::Read(File("/DynamicSaledata/CSV/Tessivo_DynamicSale_Details.csv"));
    EXPECT_EQ(cached.find("Google"), std::string::npos) << "the cache is enciphered";
    EXPECT_EQ(sale->SaleLocalizationAnswer("Christmas_SaleTitle", false), "Christmas Sale");

    // The next start, stamps equal and the window running: all from the cache.
    SpecialsaleController before(timers.Hook()); // an image lookup before any row selection finds nothing
    EXPECT_EQ(before.LoadDynamicSaleIcons("M_img_95"), nullptr);
    EXPECT_EQ(Refresh([&] { return sale->isAllFilesFilled; }), std::vector<std::string> {});
    EXPECT_NE(sale->LoadDynamicSaleIcons("M_img_95"), nullptr) << "... but the installed picture once a row is chosen";

    // A damaged design cache is deleted and fetched again in the same refresh.
    Files::WriteAtomically(File("/DynamicSaledata/CSV/Tessivo_DynamicSale_Details.csv"), "\x01garbage\xfe");
    EXPECT_EQ(Refresh([&] { return sale->isAllFilesFilled; }), (std::vector<std::string> { "Csv3/Tessivo_DynamicSale_Details.csv" }));

    // New server data whose archive is cut off mid-download: nothing installed, and the next refresh asks again.
    settings.Set(setting::DynamicSaleDataUpdate2, "2026-12-20 08:00:00");
    ProxyControl("/__proxy/truncate", { { "path", std::string("/") + kBucket + "/DynamicSaledata3/Common/Sale1.zip" } });
    fs::remove_all(File("/DynamicSaledata/SaleAsset"));
    EXPECT_EQ(Refresh([&] { return sale->isCsvLoaded; }),
              (std::vector<std::string> { "Csv3/Tessivo_DynamicSale_Details.csv", "DynamicSaledata3/Common/Sale1.zip" }));
    EXPECT_FALSE(sale->isZipLoaded);
    EXPECT_TRUE(settings.Has(setting::OnlyCsvUpdated));
    EXPECT_FALSE(fs::exists(File("/DynamicSaledata/SaleAsset/Sale1")));
    EXPECT_EQ(Refresh([&] { return sale->isZipLoaded; }), (std::vector<std::string> { "DynamicSaledata3/Common/Sale1.zip" }));

    // Before the start: the cache is read, the artwork goes. After the end: the artwork goes, nothing is read.
    clock.now = LocalTimePoint({ 2026, 12, 18, 12, 0, 0 });
    EXPECT_EQ(Refresh([&] { return sale->isCsvLoaded; }), std::vector<std::string> {});
    EXPECT_EQ(sale->DynamicSaleDataList.size(), 1u);
    EXPECT_FALSE(fs::exists(File("/DynamicSaledata/SaleAsset")));
    ASSERT_TRUE(Files::WriteAtomically(File("/DynamicSaledata/SaleAsset/Sale1/M_img_95.png"), "x"));
    clock.now = LocalTimePoint({ 2026, 12, 21, 0, 0, 0 });
    EXPECT_EQ(Refresh([] { return true; }), std::vector<std::string> {});
    EXPECT_TRUE(sale->DynamicSaleDataList.empty());
    EXPECT_FALSE(fs::exists(File("/DynamicSaledata/SaleAsset")));
    EXPECT_TRUE(fs::exists(File("/DynamicSaledata/CSV/Tessivo_DynamicSale_Details.csv"))) << "the caches stay";

    // No stored window, or one that is not a date: nothing at all.
    for (const char* end : { "", "2026-13-01-00-00-00" }) {
        if (*end)
            settings.Set(setting::EndDate, end);
        else
            settings.Delete(setting::EndDate);
        EXPECT_EQ(Refresh([] { return true; }), std::vector<std::string> {}) << end;
        EXPECT_TRUE(sale->DynamicSaleDataList.empty()) << end;
    }
}

} // namespace
} // namespace tessivo
