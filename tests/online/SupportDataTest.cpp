#include "LoopbackServer.h"

#include "SyncScene.h"

#include "core/LogCapture.h"
#include "core/SettingKeys.h"
#include "online/RecordingAWSManager.h"
#include "online/SupportRecord.h"

#include <future>
#include <map>

namespace tessivo::test {
namespace {

using namespace std::chrono;

system_clock::time_point Utc(int year, int month, int day, int hour, int minute, int second)
{
    return sys_days { std::chrono::year(year) / month / day } + hours(hour) + minutes(minute) + seconds(second);
}

std::map<std::string, std::string> ByName(const std::vector<AttributeField>& record)
{
    std::map<std::string, std::string> out;
    for (const auto& field : record)
        out[field.fieldKey] = field.fieldValue;
    return out;
}

TEST(SupportRecordTest, AttributesInOrderAllStringsOnTheTwentyFourHourClock)
{
    SupportAccount account { .uniqueId = "eu-west-1:abc", .appVersion = "1.2.3", .facebookId = "1", .model = "Pixel", .os = "Android 14",
                             .platform = "Google", .coins = 250, .freeCoins = 200, .purchasedCoins = 50, .spentCoins = 7, .purchases = 0 };
    const auto record = SupportRecord(account, "a@b.cd", "Hi & = there", "Suggestion", Utc(2025, 3, 9, 13, 5, 7));
    std::vector<std::string> names;
    for (const auto& field : record) {
        names.push_back(field.fieldKey);
        EXPECT_EQ(field.fieldDataType, DataType::String) << field.fieldKey;
    }
    EXPECT_EQ(names, (std::vector<std::string> { "GameName", "RegisterDate", "Unique_Id", "AppVersion", "Coins", "Comment", "Email",
                                                 "FacebookId", "FreeCoins", "IsPaying", "Model", "OS", "Platform", "PurchasedCoins",
                                                 "QueryType", "SpentCoins" }));
    auto fields = ByName(record);
    EXPECT_EQ(fields["RegisterDate"], "2025-03-09 13:05:07") << "13:05 and 01:05 of one day are two keys";
    EXPECT_EQ(SupportRegisterDate(Utc(2025, 3, 9, 1, 5, 7)), "2025-03-09 01:05:07");
    EXPECT_EQ(SupportRegisterDate(Utc(2025, 12, 31, 0, 0, 0)), "2025-12-31 00:00:00");
    EXPECT_EQ(fields["GameName"], "Tessivo");
    EXPECT_EQ(fields["Coins"], "250");
    EXPECT_EQ(fields["SpentCoins"], "7");
    EXPECT_EQ(fields["Comment"], "Hi & = there");

    for (auto [purchases, paying] : { std::pair { 0, "0" }, { 1, "0" }, { 2, "1" }, { 9, "1" } }) {
        account.purchases = purchases;
        EXPECT_EQ(ByName(SupportRecord(account, "", "", "", {}))["IsPaying"], paying) << purchases << " purchases";
    }
    account.platform.clear();
    const auto withoutPlatform = SupportRecord(account, "", "", "", {});
    EXPECT_EQ(withoutPlatform.size(), 15u);
    EXPECT_FALSE(ByName(withoutPlatform).contains("Platform"));
}

AWSManager::WriteResult Result(AWSManager::WriteOutcome outcome)
{
    AWSManager::WriteResult result;
    result.outcome = outcome;
    return result;
}

// The send as the support form makes it, against the recording gateway.
class SupportSendTest : public ::testing::Test {
protected:
    SupportSendTest()
    {
        provided.Provide<Settings>(settings).Provide<Config>(config).Provide<WallClock>(clock);
        world.services.version = "2.4.1";
        world.social.id = "fb-77";
        world.SetCoins(321, 300);
        settings.Set(setting::TotalInApps, 2);
    }

    // Sends one message through the locator, as the form does; the outcomes it was told.
    std::vector<bool>& Send()
    {
        Locator::Get<SupportUpload>().SendSupportDataToAWS("a@b.cd", "It stops", "Report a problem",
                                                           [this](bool sent) { outcomes.push_back(sent); });
        world.Frame();
        return outcomes;
    }

    Locator::Scope provided;
    Settings settings;
    Config config;
    ManualWallClock clock { Utc(2025, 1, 31, 13, 5, 0) };
    RecordingAWSManager cloud;
    SyncScene world { provided, settings, config };
    std::vector<bool> outcomes;
};

TEST_F(SupportSendTest, TheTableAnswerIsReportedOnceAndOnlyAStoredMessageCountsAsSent)
{
    Send();
    ASSERT_EQ(cloud.inserts.size(), 1u);
    EXPECT_EQ(cloud.inserts[0].table, "SupportData");
    auto fields = ByName(cloud.inserts[0].row);
    EXPECT_EQ(fields, (std::map<std::string, std::string> {
                          { "GameName", "Tessivo" }, { "RegisterDate", "2025-01-31 13:05:00" }, { "Unique_Id", "player-1" },
                          { "AppVersion", "2.4.1" }, { "Coins", "321" }, { "Comment", "It stops" }, { "Email", "a@b.cd" },
                          { "FacebookId", "fb-77" }, { "FreeCoins", "300" }, { "IsPaying", "1" }, { "Model", "Test Phone" },
                          { "OS", "TestOS 1.0" }, { "Platform", "Google" }, { "PurchasedCoins", "0" },
                          { "QueryType", "Report a problem" }, { "SpentCoins", "0" } }));
    EXPECT_TRUE(outcomes.empty()) << "nothing before the table answers";
    cloud.inserts[0].callback(Result(AWSManager::WriteOutcome::Done));
    world.Step(DataBaseManager::kSupportNoAnswerSeconds + 1);
    EXPECT_EQ(outcomes, (std::vector<bool> { true })) << "the time-out after an answer says nothing";

    // Refused; then unanswered for 20 s, whose late answer changes nothing.
    outcomes.clear();
    Send();
    cloud.inserts.back().callback(Result(AWSManager::WriteOutcome::Failed));
    EXPECT_EQ(outcomes, (std::vector<bool> { false }));
    outcomes.clear();
    Send();
    world.scene.GetClock().SetTimeScale(0); // the time-out runs on real time
    world.Step(DataBaseManager::kSupportNoAnswerSeconds - 0.1);
    EXPECT_TRUE(outcomes.empty());
    world.Step(0.2);
    EXPECT_EQ(outcomes, (std::vector<bool> { false }));
    cloud.inserts.back().callback(Result(AWSManager::WriteOutcome::Done));
    EXPECT_EQ(outcomes, (std::vector<bool> { false }));
}

TEST_F(SupportSendTest, OfflineOrBeforeTheGatewayStartsNothingIsSentAndTheFormHearsSo)
{
    for (bool offline : { true, false }) {
        SCOPED_TRACE(offline ? "offline" : "not started");
        cloud.online = !offline;
        cloud.switchedOn = offline;
        outcomes.clear();
        EXPECT_EQ(Send(), (std::vector<bool> { false }));
        EXPECT_TRUE(cloud.inserts.empty());
    }
}

TEST_F(SupportSendTest, ShareBannersWaitForTheConstantsAndOnlyABodyCounts)
{
    world.manager->GetConstantVariableForNativeShareBanner();
    world.Step(0.5);
    EXPECT_TRUE(cloud.downloads.empty());
    world.manager->isNativeShareBannerConstantFetched = true;
    world.Frame();
    ASSERT_EQ(cloud.downloads.size(), 1u);
    EXPECT_EQ(cloud.downloads[0].bucket, DataBaseManager::kShareBannerBucketDefault);
    EXPECT_EQ(cloud.downloads[0].folder, "NativeShareBanners");
    EXPECT_EQ(cloud.downloads[0].file, "Banner_1.jpg");
    GetObjectResult empty;
    empty.httpStatus = 200;
    cloud.downloads[0].callback(1, &empty);
    EXPECT_EQ(settings.Get(setting::CurrentlyDownloadedNativeShareBanner), 0) << "no bytes, no banner";

    settings.Set(setting::IsBannerImageDownloaded, 1);
    world.manager->GetConstantVariableForNativeShareBanner();
    world.Frame();
    EXPECT_EQ(cloud.downloads.size(), 1u);
}

TEST_F(SupportSendTest, TheSupportPageGetsTheFormFieldsInOrderEncoded)
{
    int port = 0;
    auto received = LoopbackServer::OneAnswer(port, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    config.Set(DataBaseManager::kSupportServerKey, "http://127.0.0.1:" + std::to_string(port) + "/");
    world.manager->SubmitUserQuery("a+b@c.de", "Report a problem", "Level 3 & 4 = 100% hard");
    ASSERT_EQ(received.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const std::string request = received.get();
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST /lvgames/support/lvproducts/userreview.php HTTP/1.1");
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4),
              "AppVersion=2.4.1&OS=TestOS%201.0&platform=Google&Model=Test%20Phone&isPaying=1"
              "&Comment=a%2Bb%40c.de%20%23%23%20Report%20a%20problem%20%23%23%20Level%203%20%26%204%20%3D%20100%25%20hard"
              "&appname=Tessivo");

    LogCapture log;
    config.Set(DataBaseManager::kSupportServerKey, "http://support.example.com");
    world.manager->SendComment("x", 0);
    EXPECT_TRUE(log.Contains("must be an https address", LogLevel::Warning)) << "plain http only to this machine";
}

} // namespace
} // namespace tessivo::test
