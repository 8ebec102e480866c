/*
 * Runs the cross-promotion catalogue from request to cache against a recording gateway and checks
 * which keys are fetched, in what order and when. A test prepares the settings through world,
 * starts a controller with Run and then calls Serve, which answers requests and moves the virtual
 * clock in turn. Requests gather in gateway, and Serve notes their keys in sent, which tests clear
 * between runs. The data folder outlives a controller, so a later run finds what an earlier one
 * cached, and its stamps if a pause or quit saved them.
 */
#include "SpotAdHarness.h"

#include "core/SettingKeys.h"
#include "online/RecordingAWSManager.h"
#include "profile/DataEncryptor.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <map>

namespace tessivo {
namespace {

// The catalogue against a recording gateway that answers from the fixture
// folder, as the object store would, noting when each request left.
class SpotAdDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue stays in memory and Serve answers from it, so a test can edit csv and have
        // the next download deliver the edited rows.
        csv = test::ReadFixture("SpotAd_GameDetails.csv");
        settings.Set(setting::SpotAdDataUpdate, "2026-12-01 10:00:00");
    }

    struct Sent {
        std::string key;
        double at;
    };

    // Answers what is pending (and what those answers lead to) until nothing is left or time runs out.
    void Serve(double seconds = 20)
    {
        // The default 20 s leaves room for a full load, whose last banners are due 16 s after the
        // CSV.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            // The size is read anew each time because a callback may ask for another download at
            // once, which is then answered within the same frame.
            while (answered < gateway.downloads.size()) {
                auto& d = gateway.downloads[answered++];
                const std::string key = d.folder + "/" + d.file;
                // This is the time of the answer. A request leaves during a frame and is answered
                // after it, so the value can lag by up to 1/60 s.
                sent.push_back({ key, world.clock.now });
                GetObjectResult result;
                // A body in overrides wins, then the csv in memory, then the fixture file of that
                // key. A key without a fixture has no body and is answered with 404.
                auto body = overrides.count(key) ? std::optional(overrides[key]) : d.folder == "SpotAdCsv" ? std::optional(csv)
                                                                                  : Files::Read(test::SpotAdFixture(key));
                result.httpStatus = body ? 200 : 404;
                result.body = body.value_or("");
                if (!body)
                    result.errorCode = "NoSuchKey";
                d.callback(body ? 1 : 0, &result);
            }
            world.clock.Frame();
        }
    }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const Sent& s : sent)
            keys.push_back(s.key);
        return keys;
    }
    // Text that does not decipher reads as "?". A check that something is absent passes on that
    // too, so pair it with one for text that must be there.
    std::string Stamps(const char* file) const { return DataEncryptor::Decrypt(Files::Read(world.File(file)).value_or("")).value_or("?"); }

    // Declared before world, which keeps a reference to it and has to be destroyed first.
    Settings settings;
    test::SpotAdWorld world { settings };
    RecordingAWSManager gateway;
    std::string csv;
    std::map<std::string, std::string> overrides;
    // Runs on over all runs of a test and is not reset with sent, so no request is answered twice.
    std::size_t answered = 0;
    std::vector<Sent> sent;
};

const std::vector<std::string> kParent = { "hexlink", "glowpipes", "marblemaze", "starsort", "wordweave" };
const std::vector<std::string> kKids = { "kidspaint", "tinyfarm" };

TEST_F(SpotAdDownloadTest, AFreshThirdSessionFetchesEverythingInPacedPassesAndBecomesAvailable)
{
    world.Engage();
    int starts = 0;
    Connection listening(CrossPromotionLink::SpotAdStart, [&] { ++starts; });
    SpotAdController& spot = world.Run();
    Serve();

    std::vector<std::string> expected = { "SpotAdCsv/SpotAd_GameDetails.csv" };
    // Icons are expected for the kids' list first, banners for the parents' list first, hence the
    // opposite order of the two loops.
    for (const auto* list : { &kKids, &kParent })
        for (const auto& g : *list)
            expected.push_back("SpotAdIcons/" + g + "_icon.png");
    for (const auto* list : { &kParent, &kKids })
        for (const auto& g : *list)
            expected.push_back("SpotAdBannerGoogle/" + g + "_banner.png");
    EXPECT_EQ(Keys(), expected); // nothing for the row naming "../../UserData.xml"
    EXPECT_EQ(gateway.downloads.front().bucket, "spotadlive");

    // Each pass starts when the one before has done its waits: entries 0 and 1 after
    // 2 s, 2 and 3 after 4 s, 4 after 6 s, counted from the pass's start.
    const double csvAt = sent[0].at;
    ASSERT_EQ(sent.size(), expected.size());
    std::vector<double> times;
    for (std::size_t i = 1; i < sent.size(); ++i)
        times.push_back(sent[i].at - csvAt);
    // The kids' icons leave at 2 s, which ends their pass. The five parent icons count from there:
    // 2+2, 2+2, 2+4, 2+4 and 2+6. The parents' banners count from 8 s and the kids' banners from
    // 14 s, giving 16 for the last two.
    const std::vector<double> paced = { 2, 2, 4, 4, 6, 6, 8, 10, 10, 12, 12, 14, 16, 16 };
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], paced[i], 0.05) << expected[i + 1];

    EXPECT_TRUE(spot.IsSpotAdAvailable());
    EXPECT_TRUE(spot.IsKidsIconDownloaded);
    EXPECT_GE(starts, 2);
    EXPECT_EQ(settings.Get(setting::SpotAdDataUpdateDate), "2026-12-01 10:00:00");
    EXPECT_EQ(settings.Get(setting::KidsIconDownloade), 1);
    EXPECT_EQ(spot.ParentGameList.size(), 5u);
    EXPECT_EQ(spot.ChildGameList.size(), 2u);
    ASSERT_TRUE(spot.LoadSpotAdIcon("hexlink_icon.png"));
    EXPECT_EQ(spot.LoadSpotAdIcon("hexlink_icon.png")->w, 8);
    EXPECT_EQ(spot.LoadSpotAdBanner("tinyfarm_banner.png")->w, 16);
    EXPECT_FALSE(spot.LoadSpotAdBanner("missing.png"));
    // The path leads to a file that does exist in the cache, so the failure shows that the name is
    // refused and not that the icon is missing.
    EXPECT_FALSE(spot.LoadSpotAdIcon("../Icon/hexlink_icon.png"));
    // The cache holds the file with its bytes reversed, and the CSV enciphered.
    const std::string original = *Files::Read(test::SpotAdFixture("SpotAdIcons/hexlink_icon.png"));
    EXPECT_EQ(*Files::Read(world.File("/SpotAdData/Icon/hexlink_icon.png")), std::string(original.rbegin(), original.rend()));
    EXPECT_NE(*Files::Read(world.File(SpotAdController::kCsvFile)), csv);

    // The next run reads the cache and fetches nothing.
    spot.CallFromPause(true);
    sent.clear();
    SpotAdController& next = world.Run();
    Serve();
    EXPECT_EQ(Keys(), std::vector<std::string> {});
    EXPECT_TRUE(next.IsSpotAdAvailable());
}

TEST_F(SpotAdDownloadTest, ANewServerStampFetchesTheCatalogueAndOnlyWhatChanged)
{
    world.Engage();
    world.Run();
    Serve();
    // Quitting saves the stamps, without which the next run could not tell changed games from
    // unchanged ones.
    world.controller->OnApplicationQuit();
    struct Case {
        const char* name;
        std::string from, to;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        { "one game's stamp changed", "HEXLINK" , "2026-11-05 08:00:00",
          { "SpotAdCsv/SpotAd_GameDetails.csv", "SpotAdIcons/hexlink_icon.png", "SpotAdBannerGoogle/hexlink_banner.png" } },
        // Icons compare trimmed, banners exactly.
        { "a trailing blank", "GLOWPIPES", "2026-11-01 08:00:00 ",
          { "SpotAdCsv/SpotAd_GameDetails.csv", "SpotAdBannerGoogle/glowpipes_banner.png" } },
    };
    int serverStamp = 0;
    // The cases build on each other: csv keeps the earlier edit, and the quit at the end of each
    // turn keeps its stamps, so only the newest edit shows up as a change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line break before the name and the comma after it tie the match to the start of a
        // row. The text after the row's last comma, its stamp, is then replaced.
        const std::size_t row = csv.find("\n" + c.from + ",");
        const std::size_t end = csv.find('\n', row + 1);
        const std::size_t comma = csv.rfind(',', end);
        csv = csv.substr(0, comma + 1) + c.to + csv.substr(end);
        settings.Set(setting::SpotAdDataUpdate, "2026-12-0" + std::to_string(2 + serverStamp++) + " 10:00:00");
        sent.clear();
        world.Run();
        Serve();
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_TRUE(world.controller->IsSpotAdAvailable());
        world.controller->OnApplicationQuit();
    }

    // A row without column 18 counts as changed at every load.
    const std::size_t row = csv.find("\nSTARSORT,");
    const std::size_t end = csv.find('\n', row + 1);
    std::string line = csv.substr(row + 1, end - row - 1);
    // Cuts the row at its first run of seven commas, which drops the stamp column with everything
    // else behind it.
    line = line.substr(0, line.find(",,,,,,,"));
    csv = csv.substr(0, row + 1) + line + csv.substr(end);
    // The second load matters: it shows that downloading the files in the first one did not settle
    // a row that has no stamp.
    for (int load = 0; load < 2; ++load) {
        settings.Set(setting::SpotAdDataUpdate, "2026-12-1" + std::to_string(load) + " 10:00:00");
        sent.clear();
        world.Run();
        Serve();
        EXPECT_EQ(Keys(), (std::vector<std::string> { "SpotAdCsv/SpotAd_GameDetails.csv", "SpotAdIcons/starsort_icon.png",
                                                      "SpotAdBannerGoogle/starsort_banner.png" }));
        world.controller->OnApplicationQuit();
    }
}

TEST_F(SpotAdDownloadTest, BelowTheThresholdAfterMoreGamesOnlyTheCatalogueAndKidsIconsComeAndWithoutConsentNothing)
{
    settings.Set(setting::MoreGamesOpen, 1);
    world.Run();
    Serve(5);
    EXPECT_TRUE(Keys().empty());

    // Consent is now given but the session count stays at 1, so this run differs from the silent
    // one above by the consent alone.
    world.Engage(1);
    SpotAdController& spot = world.Run();
    Serve();
    EXPECT_EQ(Keys(), (std::vector<std::string> { "SpotAdCsv/SpotAd_GameDetails.csv", "SpotAdIcons/kidspaint_icon.png",
                                                  "SpotAdIcons/tinyfarm_icon.png" }));
    EXPECT_TRUE(spot.IsKidsIconDownloaded);
    EXPECT_FALSE(spot.IsSpotAdAvailable());
}

TEST_F(SpotAdDownloadTest, DamagedDownloadsAndCachesAreFetchedAgainAndPausesSaveTheStampsOnce)
{
    world.Engage();
    settings.Set(setting::DateAndTimePatch, 1); // no seeding: every stamp comes from a download
    // An icon that is not an image is neither cached nor stamped: the next load asks again.
    overrides["SpotAdIcons/hexlink_icon.png"] = "<html>gateway timeout</html>";
    SpotAdController& spot = world.Run();
    Serve();
    EXPECT_FALSE(Files::Exists(world.File("/SpotAdData/Icon/hexlink_icon.png")));
    EXPECT_FALSE(spot.IsSpotAdAvailable());
    EXPECT_TRUE(spot.IsKidsIconDownloaded);

    // Pause and lost focus save once; the resume clears the mark.
    std::filesystem::remove(world.File(SpotAdController::kIconStampFile));
    spot.OnApplicationPause(true);
    EXPECT_EQ(Stamps(SpotAdController::kIconStampFile).find("HEXLINK;2026"), std::string::npos);
    EXPECT_NE(Stamps(SpotAdController::kIconStampFile).find("KIDSPAINT;2026-11-01 08:00:00,"), std::string::npos);
    std::filesystem::remove(world.File(SpotAdController::kIconStampFile));
    spot.OnApplicationFocus(false);
    EXPECT_FALSE(Files::Exists(world.File(SpotAdController::kIconStampFile)));
    spot.OnApplicationFocus(true);
    spot.OnApplicationFocus(false);
    EXPECT_TRUE(Files::Exists(world.File(SpotAdController::kIconStampFile)));

    overrides.clear();
    sent.clear();
    world.Run();
    Serve();
    // The CSV is not among the keys because the server's stamp is unchanged; only the icon without
    // a stamp is asked for.
    EXPECT_EQ(Keys(), (std::vector<std::string> { "SpotAdIcons/hexlink_icon.png" }));
    EXPECT_TRUE(world.controller->IsSpotAdAvailable());
    world.controller->OnApplicationQuit(); // else the next run cannot know the icon's stamp

    // A cache that neither deciphers nor holds a catalogue row is fetched again; a plain one is converted.
    struct Case {
        const char* name;
        std::string cache;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        { "garbage", std::string("\x89\x01\x02garbage\xff"), { "SpotAdCsv/SpotAd_GameDetails.csv" } },
        { "plain text", csv, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files::WriteAtomically(world.File(SpotAdController::kCsvFile), c.cache);
        sent.clear();
        world.Run();
        Serve();
        EXPECT_EQ(Keys(), c.keys);
        // Both cases end with the same enciphered catalogue in the cache, whether it was
        // downloaded or converted in place.
        EXPECT_EQ(DataEncryptor::Decrypt(*Files::Read(world.File(SpotAdController::kCsvFile))), csv);
        EXPECT_TRUE(world.controller->IsSpotAdAvailable());
    }
}

} // namespace
} // namespace tessivo
