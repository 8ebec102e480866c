/*
 * Checks the cloud gateway mostly through its recording double: which object is the instance, how
 * the short identity is cut, when keys are read and which rows the privacy requests write. The
 * double lists the updates it sends, and its holdUpdates, succeed and online members let a test
 * choose when and how a request ends.
 */
#include "online/DesktopAWSManager.h"
#include "online/RecordingAWSManager.h"

#include <gtest/gtest.h>

namespace tessivo {

TEST(AWSManagerTest, TheFirstGatewayIsTheInstanceUntilItIsGone)
{
    // Holds only if no other test in the process leaves a gateway alive.
    EXPECT_EQ(AWSManager::Instance(), nullptr);
    auto first = std::make_unique<RecordingAWSManager>();
    {
        // Being made second, it does not take the place, and its destruction at the end of the
        // block must not clear it for the first.
        DesktopAWSManager later;
        EXPECT_EQ(AWSManager::Instance(), first.get());
    }
    EXPECT_EQ(AWSManager::Instance(), first.get());
    first.reset();
    EXPECT_EQ(AWSManager::Instance(), nullptr);
}

TEST(AWSManagerTest, ShortIdentityIsTheLastTwoGroupsOfTheUuid)
{
    RecordingAWSManager cloud;
    const std::pair<const char*, const char*> cases[] = {
        { "us-west-2:1a2b3c4d-aaaa-bbbb-cccc-0123456789ab", "cccc-0123456789ab" },
        { "eu-west-1:1-23", "" }, // 14 characters
        { "no-colon-in-this-identity-at-all", "" },
        { "", "" },
    };
    // An identity without a colon or too short gives an empty result, not a partial one.
    for (const auto& [id, shortId] : cases) {
        cloud.uniqueId = id;
        EXPECT_EQ(cloud.GetShortUniqueId(), shortId) << id;
    }
}

TEST(AWSManagerTest, TheRecordingGatewayAsksForTheKeysWhenItSends)
{
    RecordingAWSManager cloud;
    cloud.holdUpdates = true;
    cloud.uniqueId = "";
    std::vector<bool> results;
    // The key is asked for while the identity is still empty; it must be resolved on sending, or
    // the row would be stored under an empty key.
    cloud.UpdateDataInAWS("T", AWSManager::PlayerKey("UniqueId"), { { "A", "1", DataType::Number } }, UpdateExpressionType::ADD,
                          [&](bool ok) { results.push_back(ok); });
    cloud.UpdateDataInAWS("T", AWSManager::FixedKeys({ { "SlotNo", "3", DataType::Number } }), {}, UpdateExpressionType::SET, nullptr);
    EXPECT_TRUE(cloud.updates.empty());

    cloud.uniqueId = "late-id";
    // Set before SendHeld, since the outcome is decided on sending and not on the request.
    cloud.succeed = false;
    cloud.SendHeld();
    ASSERT_EQ(cloud.updates.size(), 2u);
    EXPECT_EQ(cloud.updates[0].keys[0].fieldValue, "late-id");
    EXPECT_EQ(cloud.updates[0].kind, UpdateExpressionType::ADD);
    EXPECT_EQ(cloud.updates[1].keys[0].fieldKey, "SlotNo");
    // One result for two updates: the second has no callback, which is allowed.
    EXPECT_EQ(results, std::vector<bool> { false });
}

TEST(AWSManagerTest, PrivacyRequestsAreUpdatesOfTheirRowsAndNothingOffline)
{
    RecordingAWSManager cloud;
    std::vector<AWSManager::RequestStatus> results;
    // The first flag becomes ads_personalized_modified and the second ads_personalized_status;
    // both travel as the words True and False.
    cloud.UpdatePersonalizeData({ true, false, "2024-01-02 03:04:05" });
    cloud.UpdateDeleteReqData_DeleteTable(true, "2024-05-01 10:00:00", [&](auto status) { results.push_back(status); });
    ASSERT_EQ(cloud.updates.size(), 2u);
    EXPECT_EQ(cloud.updates[0].table, "Tessivo_UserProfile");
    EXPECT_EQ(cloud.updates[0].values,
              (std::vector<AttributeField> { { "ads_personalized_modified", "True", DataType::Boolean },
                                             { "ads_personalized_status", "False", DataType::Boolean },
                                             { "ads_personalized_timeStamp", "2024-01-02 03:04:05", DataType::String } }));
    EXPECT_EQ(cloud.updates[1].keys, (std::vector<AttributeField> { { "Unique_Id", "player-1", DataType::String } }));
    EXPECT_EQ(results, std::vector<AWSManager::RequestStatus> { AWSManager::RequestStatus::Success });

    cloud.online = false;
    // Offline, the request is neither recorded nor answered, so a caller must not wait for the
    // callback.
    cloud.UpdateDeleteReqData_Userprofile(false, "NULL", "now", [&](auto status) { results.push_back(status); });
    cloud.UpdatePersonalizeData({});
    EXPECT_EQ(cloud.updates.size(), 2u);
    EXPECT_EQ(results.size(), 1u);
}

} // namespace tessivo
