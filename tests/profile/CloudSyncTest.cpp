/*
 * Checks what the player's record sends to the cloud: the attribute and type for each field, the
 * row key, and the cases where nothing may be sent. Most tests use a recording gateway, m_cloud,
 * and read its updates in the order they were sent. The offline test runs the real gateway instead
 * and looks at the transport and the saved file. Changes made on the device are saved and sent,
 * while achievements that come from the server are only kept and replayed.
 */
#include "ProfileFixture.h"
#include "core/LogCapture.h"

#include "online/DesktopAWSManager.h"
#include "online/HttpTransport.h"
#include "profile/UserProfile.h"
#include "profile/links/AchievementLink.h"
#include "tournament/links/TournamentLink.h"

namespace tessivo {

using CloudSyncTest = ProfileManagerFixture;
using Field = UserProfileData::fieldToUpdateInAWS;

TEST_F(CloudSyncTest, EachFieldSendsItsAttributesWithTheirTypes)
{
    auto profile = StartProfile();
    auto& record = *profile->_UserProfileData;
    // Plain assignments send nothing, so the updates counted below come only from the loop over
    // the cases.
    record._EnableTheme = { "0", "2", "5" };
    record._EnableAvatar.clear();
    record._EnableBlock = { "0" };
    record._UserBestScore_Square = 410;
    record.ads_personalized_status = false;
    record.delete_request_status = true;
    record.ConsentReceived = true;
    record.ConsentTimeStamp = "consent-time";
    record.PrivacyPolicyVersion = "policy-3";
    record.GDPR_user = true;
    record.ads_personalized_modified = true;
    record.ads_personalized_timeStamp = "ads-time";
    record.delete_request_timestamp = "erase-end";
    record.delete_request_current_timestamp = "erase-asked";
    // This count is taken from the settings, unlike the values assigned to the record above.
    m_settings.SetInt("TotalInApps", 4);

    // Lists are joined with commas, so 0, 2 and 5 become 0,2,5, and an emptied list is still sent.
    // Booleans travel as True or False, and a record without achievements sends NA. The 10 and 3
    // of the two powers are not set above: they are the counts a new profile starts with.
    const struct {
        Field field;
        AttributeField sent;
    } cases[] = {
        { Field::theme, { "Themes", "0,2,5", DataType::String } },
        { Field::avatar, { "Avatars", "", DataType::String } },
        { Field::block, { "Blocks", "0", DataType::String } },
        { Field::RotatePower, { "RotatePowerCount", "10", DataType::Number } },
        { Field::BombPower, { "BombPowerCount", "3", DataType::Number } },
        { Field::UserBestScore_Hexa, { "UserBestScore_Hexa", "0", DataType::Number } },
        { Field::UserBestScore_Square, { "UserBestScore_Square", "410", DataType::Number } },
        { Field::TotalInApps, { "TotalInApps", "4", DataType::Number } },
        { Field::AchivementData, { "CompletedAchievementIds", "NA", DataType::String } },
        { Field::ads_personalized_status, { "ads_personalized_status", "False", DataType::Boolean } },
        { Field::delete_request_status, { "delete_request_status", "True", DataType::Boolean } },
        { Field::ConsentReceived, { "ConsentReceived", "True", DataType::Boolean } },
        { Field::ConsentTimeStamp, { "ConsentTimeStamp", "consent-time", DataType::String } },
        { Field::PrivacyPolicyVersion, { "PrivacyPolicyVersion", "policy-3", DataType::String } },
        { Field::GDPR_user, { "GDPR_user", "True", DataType::Boolean } },
        { Field::ads_personalized_modified, { "ads_personalized_modified", "True", DataType::Boolean } },
        { Field::ads_personalized_timeStamp, { "ads_personalized_timeStamp", "ads-time", DataType::String } },
        { Field::delete_request_timestamp, { "delete_request_timestamp", "erase-end", DataType::String } },
        { Field::delete_request_current_timestamp, { "delete_request_current_timestamp", "erase-asked", DataType::String } },
    };
    for (const auto& c : cases)
        record.UserProfileDataClassToAWS(c.field);
    // Each call must send exactly one update, which lets update i be compared with case i. A wrong
    // count ends the test before the loop can index past the end.
    ASSERT_EQ(m_cloud.updates.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(m_cloud.updates[i].values, std::vector<AttributeField> { cases[i].sent }) << i;

    // Fields the row does not carry send nothing at all.
    m_cloud.updates.clear();
    // Ten ads seen show as 1 in the record's _TotalAdSeen_10 after the calls below, although
    // nothing is sent for that field.
    m_settings.SetInt("TotalAdsSeen", 10);
    for (Field field : { Field::font, Field::LastUnlockedLevel, Field::BlockChangePower, Field::SpeakPower, Field::tile,
                         Field::TotalMultiplayerLost, Field::TotalMultiplayerTied, Field::TotalMultiplayerWon,
                         Field::MultiplayerSlotNo, Field::TotalAdSeen_10 })
        record.UserProfileDataClassToAWS(field);
    EXPECT_TRUE(m_cloud.updates.empty());
    EXPECT_EQ(record._TotalAdSeen_10, 1);
}

TEST_F(CloudSyncTest, TheRowKeyIsTheIdentityWhenTheUpdateLeaves)
{
    auto profile = StartProfile();
    m_cloud.uniqueId = "";
    m_cloud.holdUpdates = true; // the gateway is still fetching an identity
    profile->UpdatePowerCount(GameDataType::BombPower, 2);
    // The identity changes after the power count did but before the update leaves. A key fixed at
    // the time of the change would address the wrong row.
    m_cloud.uniqueId = "fetched-id";
    m_cloud.SendHeld();
    ASSERT_EQ(m_cloud.updates.size(), 1u);
    EXPECT_EQ(m_cloud.updates[0].keys[0].fieldValue, "fetched-id");
    // The new total is sent, not the step: a start of 3 plus 2 gives 5.
    EXPECT_EQ(m_cloud.updates[0].values[0], (AttributeField { "BombPowerCount", "5", DataType::Number }));
}

using OfflineSyncTest = ProfileFixture;

TEST_F(OfflineSyncTest, WithoutACloudTheChangeStaysOnTheDevice)
{
    // The real gateway before its switch-on, as a game without consent or backend has it.
    DesktopAWSManager gateway;
    // Constructing the gateway is enough to make it the shared instance, so the profile below uses
    // it without being handed it.
    ASSERT_EQ(AWSManager::Instance(), &gateway);
    // An identity is present, so a missing one cannot be the reason that no request goes out.
    m_settings.SetString("UserUniqueId", "us-west-2:stored");
    UserProfile profile;
    profile.UpdateTotalCoin(-20, CoinType::spentCoins, false);
    // Nothing may wait in the transport either, since a queued request could still leave later.
    EXPECT_EQ(HttpTransport::Shared().Pending(), 0);
    auto saved = XmlToClass::stringToClass<UserProfileData>(Deciphered("UserData.xml"));
    // Ends the test when the file does not parse, because saved is dereferenced next.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->_TotalCoins, 80);
    EXPECT_EQ(saved->_SpentCoins, 20);
}

TEST_F(CloudSyncTest, OwnedItemsNamesAndAchievements)
{
    RecordingTournamentLink tournament;
    RecordingAchievementLink achievements;
    // The links record what they are told, which makes the calls from the record to the tournament
    // and achievement sides visible.
    m_provided.Provide<TournamentLink>(tournament).Provide<AchievementLink>(achievements);
    auto profile = StartProfile();
    auto& record = *profile->_UserProfileData;

    // The file's raw text is compared, so a call that changes nothing must also leave the saved
    // content alone.
    const std::string before = ReadFile("UserData.xml");
    record.AddToEnabledThemes(0); // owned already
    record.setUserNickName("");
    EXPECT_EQ(ReadFile("UserData.xml"), before);
    EXPECT_TRUE(m_cloud.updates.empty());

    record.AddToEnabledThemes(3);
    record.setUserNickName("Zed");
    record.setCompletedAchievementID("4_1_0", false);
    record.setCompletedAchievementID("5_2_1", false);
    // Four calls, four updates in call order: themes, name, then one for each achievement. A fatal
    // check, since the lines below index up to 3.
    ASSERT_EQ(m_cloud.updates.size(), 4u);
    EXPECT_EQ(m_cloud.updates[0].values[0].fieldValue, "0,1,3");
    EXPECT_EQ(m_cloud.updates[1].values[0], (AttributeField { "UserNickName", "Zed", DataType::String }));
    // The second achievement sends the whole joined list and not just its own entry, so the
    // cloud's value can simply be overwritten.
    EXPECT_EQ(m_cloud.updates[3].values[0].fieldValue, "4_1_0;5_2_1");
    EXPECT_EQ(tournament.usernames, std::vector<std::string> { "Zed" });
    EXPECT_EQ(SavedRecord()._UserNickName, "Zed");
    EXPECT_EQ(SavedRecord()._EnableTheme, (std::vector<std::string> { "0", "1", "3" }));

    // From the server: kept and replayed, neither saved nor sent back.
    const std::string saved = ReadFile("UserData.xml");
    // With true the text replaces the whole list, so 4_1_0 and 5_2_1 are gone. With false, as
    // above, an entry is added.
    record.setCompletedAchievementID("1_3_1;2_1_0", true);
    EXPECT_EQ(record._CompletedAchievementIds, "1_3_1;2_1_0");
    EXPECT_EQ(achievements.replays, std::vector<std::string> { "1_3_1;2_1_0" });
    EXPECT_EQ(ReadFile("UserData.xml"), saved);
    // Still the four from before: sending the server's own list back would be a needless echo.
    EXPECT_EQ(m_cloud.updates.size(), 4u);
}

} // namespace tessivo
