/*
 * Tests the controller that combines built-in values, an enciphered cache file and a fetching
 * service. Construction gives the built-in values, one second later the cache is read or written,
 * and a successful fetch updates both the record and the cache. Time moves only through the
 * stepped timer, and the service answers only when a test tells it to, so each stage can be
 * observed separately. The settings and the folder outlive a controller, which lets a test start a
 * second one as the next run.
 */
#include "StepTimer.h"
#include "BuildPaths.h"

#include "core/Files.h"
#include "core/Locator.h"
#include "core/Resources.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "profile/DataEncryptor.h"
#include "services/RemoteConfigController.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tessivo {
namespace {

// A private data folder, the built-in values and the service, on a stepped clock.
struct RemoteFixture : ::testing::Test {
    // The test's name is part of the path, so tests of this fixture do not share a cache file.
    std::string folder = (std::filesystem::temp_directory_path() /
                          ("tessivo-remote-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                             .string();
    Resources resources { TESSIVO_DATA_SOURCE_DIR };
    Locator::Scope scope;
    Settings stored;
    test::StepTimer timer;
    RecordingRemoteConfigSource service;

    RemoteFixture()
    {
        // Removes what an interrupted earlier run may have left, since a leftover cache would be
        // taken for this test's own.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        scope.Provide<Resources>(resources);
    }
    ~RemoteFixture() override { std::filesystem::remove_all(folder); }

    std::unique_ptr<RemoteConfigController> Start()
    {
        return std::make_unique<RemoteConfigController>(stored, folder, &service, timer.After(), timer.Now());
    }
    // Returns the deciphered text, or a word that tells an absent file from one that does not
    // decipher; neither word is valid JSON, so the JSON checks fail on both.
    std::string Cache() const
    {
        const auto bytes = Files::Read(folder + RemoteConfigController::kCacheName);
        return bytes ? DataEncryptor::Decrypt(*bytes).value_or("undecipherable") : "missing";
    }
    // Builds a successful fetch from a JSON object; a test that needs another outcome overwrites
    // the status afterwards.
    static RemoteFetch Answer(nlohmann::json values)
    {
        RemoteFetch fetch;
        fetch.status = RemoteFetch::Status::Success;
        for (auto& [key, value] : values.items())
            fetch.values[key] = value;
        return fetch;
    }
};

TEST_F(RemoteFixture, AFreshStartCachesTheDefaultsOneSecondInWithoutAnyFetch)
{
    auto remote = Start();
    timer.AdvanceTo(0.9);
    EXPECT_EQ(Cache(), "missing");
    timer.AdvanceTo(1.0);
    EXPECT_EQ(Cache(), RemoteConfigData::BuiltIn().ToJson()); // all 31, in order, no white space
    EXPECT_EQ(stored.Get(setting::SpotAdDownloadStartSessionCount), 3);
    EXPECT_EQ(service.requests, 0);
}

TEST_F(RemoteFixture, FetchedValuesReachTheRecordAndTheCacheAndTheNextRunFromOneSecond)
{
    // Stored before Start because this value is expected at time 0, before the cache step at one
    // second.
    stored.Set(setting::PpNativereviewGoogleEnabled, 1);
    {
        auto remote = Start();
        EXPECT_EQ(remote->remoteConfigData().nativereview_google_enabled, 1); // from the first frame
        timer.AdvanceTo(1);
        int updates = 0;
        Connections c;
        c.Add(RemoteConfigController::OnRemoteConfigUpdated, [&] { ++updates; });
        remote->FetchDataAsync();
        // One bad value does not spoil the fetch: "video_9" is turned down and its field keeps the
        // default, while the two numbers sent as text are taken and a single update is announced.
        service.Answer(Answer({ { "hexamode_unlockscore", "500" }, { "rotatepower_coin_shopvalue", "video_9" },
                                { "classic_rescuecount", "3" } }));
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(remote->remoteConfigData().hexamode_unlockscore, 500);
        EXPECT_EQ(remote->remoteConfigData().rotatepower_coin_shopvalue, RemoteConfigData().rotatepower_coin_shopvalue);
    }
    // The next run: a service that knows fewer keys leaves the cached ones alone.
    test::StepTimer next;
    RemoteConfigController again(stored, folder, &service, next.After(), next.Now());
    // At time 0 the new controller still shows the built-in 250; the cached 500 appears with the
    // step at one second.
    EXPECT_EQ(again.remoteConfigData().hexamode_unlockscore, 250);
    next.AdvanceTo(1);
    EXPECT_EQ(again.remoteConfigData().hexamode_unlockscore, 500);
    EXPECT_EQ(again.remoteConfigData().classic_rescuecount, 3);
    again.FetchDataAsync();
    // The answer names one key only. The cached classic_rescuecount of 3 has to stay, not fall
    // back to its default.
    service.Answer(Answer({ { "hexamode_unlockscore", "600" } }));
    EXPECT_EQ(again.remoteConfigData().classic_rescuecount, 3);
    EXPECT_EQ(nlohmann::json::parse(Cache())["hexamode_unlockscore"], 600);
}

TEST_F(RemoteFixture, AFetchWithinTenMinutesOfASuccessSendsNoRequest)
{
    auto remote = Start();
    remote->FetchDataAsync();
    service.Answer(Answer({ { "hexamode_unlockscore", "500" } }));
    // At 180 seconds the last success is under ten minutes old, so the request count stays at 1;
    // at 660 seconds the interval has passed and a second request goes out.
    timer.AdvanceTo(3 * 60);
    remote->FetchDataAsync();
    EXPECT_EQ(service.requests, 1);
    EXPECT_EQ(remote->remoteConfigData().hexamode_unlockscore, 500);
    timer.AdvanceTo(11 * 60);
    remote->FetchDataAsync();
    EXPECT_EQ(service.requests, 2);
}

TEST_F(RemoteFixture, FailuresThrottlingAndPendingKeepTheValues)
{
    auto remote = Start();
    for (auto status : { RemoteFetch::Status::Failure, RemoteFetch::Status::Throttled, RemoteFetch::Status::Pending }) {
        remote->FetchDataAsync();
        // Carries a usable 500 on purpose, so the unchanged 250 shows that the status decides and
        // not the absence of values.
        RemoteFetch fetch = Answer({ { "hexamode_unlockscore", "500" } });
        fetch.status = status;
        service.Answer(fetch);
        EXPECT_EQ(remote->remoteConfigData().hexamode_unlockscore, 250);
    }
    EXPECT_EQ(service.requests, 3); // no success, so nothing to answer from
}

TEST_F(RemoteFixture, ADamagedCacheIsSetAsideAndRebuiltAndAMissingKeyTakesItsDefault)
{
    const std::string path = folder + RemoteConfigController::kCacheName;
    struct Case {
        const char* what;
        std::string bytes;
        bool setAside;
    } cases[] = {
        { "not enciphered", "garbage{", true },
        { "enciphered, not JSON", *DataEncryptor::Encrypt("not json"), true },
        { "a key missing", *DataEncryptor::Encrypt(R"({"hexamode_unlockscore":700})"), false },
    };
    for (const Case& c : cases) {
        // Clears the previous case's copy, which would otherwise make the last case look set
        // aside.
        std::filesystem::remove(path + ".damaged");
        ASSERT_TRUE(Files::WriteAtomically(path, c.bytes));
        auto remote = Start();
        // The timer runs on through all the cases, so the one-second step is counted from the
        // present time and not from 0.
        timer.AdvanceTo(timer.now + 1);
        EXPECT_EQ(Files::Exists(path + ".damaged"), c.setAside) << c.what;
        const RemoteConfigData& data = remote->remoteConfigData();
        EXPECT_EQ(data.hexamode_unlockscore, c.setAside ? 250 : 700) << c.what;
        EXPECT_EQ(data.classic_rescuecoins, 100) << c.what;
        EXPECT_TRUE(nlohmann::json::accept(Cache())) << c.what; // rebuilt whole
    }
}

} // namespace
} // namespace tessivo
