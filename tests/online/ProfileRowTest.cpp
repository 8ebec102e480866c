/*
 * Checks the translation between the player's state on the phone and the attribute row kept on the
 * server, in both directions. Outgoing tests build the record through the scene's manager and look
 * at its names, types, order and values. Incoming tests write a row by hand, pass it to ProfileRow
 * with a context over the same scene, then read the profile, the consent record, the settings and
 * the recorded updates. That shared scene is how an effect in one place is seen in another, so
 * each test sets the phone's side before handing over the row.
 */
#include "SyncScene.h"

#include "core/LogCapture.h"
#include "core/SettingKeys.h"
#include "online/RecordingAWSManager.h"
#include "online/scene/ProfileRow.h"

namespace tessivo::test {
namespace {

using nlohmann::json;

// Members are initialised in declaration order and destroyed in reverse: world takes provided,
// settings and config in its constructor, so it has to stay below them, and they outlive it.
class ProfileRowTest : public ::testing::Test {
protected:
    // Runs after world is already built, so whatever world needs from settings and config during
    // its own construction comes through its arguments, not from these two registrations.
    ProfileRowTest() { provided.Provide<Settings>(settings).Provide<Config>(config); }

    std::vector<AttributeField> Record(bool insert) { return world.manager->GetUserDataAttributesForLaunch(insert); }
    // Returns a copy, with nullopt standing for an attribute that was left out; that keeps it
    // distinct from one present with an empty value, a difference the value cases depend on.
    static std::optional<AttributeField> Find(const std::vector<AttributeField>& record, const std::string& name)
    {
        for (const auto& field : record)
            if (field.fieldKey == name)
                return field;
        return std::nullopt;
    }
    // The context works on the scene's own consent record, so changes made through it show up in
    // world. Its callback captures this fixture and must not be called after the test has ended.
    ProfileRowContext Context()
    {
        return { *world.profile, world.consent->UserGDPR_Data, world.social, &cloud, [this] { ++hexaSynced; }, "1.0.0" };
    }

    Locator::Scope provided;
    Settings settings;
    Config config;
    RecordingAWSManager cloud;
    SyncScene world { provided, settings, config };
    int hexaSynced = 0; // the home screen's unlock of the hexagonal board
};

TEST_F(ProfileRowTest, TheFullRecordIsOneTableInOrder)
{
    // The count also relies on the fixture's record having a user name and a version, because the
    // builder drops those two attributes when they are empty.
    const std::vector<std::pair<std::string, DataType>> expected {
        { "UniqueId", DataType::String }, { "FacebookId", DataType::String }, { "CoinBalance", DataType::Number },
        { "PurchasedCoins", DataType::Number }, { "CoinsToAdd", DataType::Number }, { "CompletedAchievementIds", DataType::String },
        { "UserBestScore_Square", DataType::Number }, { "UserBestScore_Hexa", DataType::Number }, { "LastPlayedTime", DataType::String },
        { "PushNotificationId", DataType::String }, { "ConsentReceived", DataType::Boolean }, { "ConsentTimeStamp", DataType::String },
        { "PrivacyPolicyVersion", DataType::String }, { "GDPR_user", DataType::Boolean }, { "ads_personalized_status", DataType::Boolean },
        { "ads_personalized_modified", DataType::Boolean }, { "ads_personalized_timeStamp", DataType::String },
        { "delete_request_timestamp", DataType::String }, { "delete_request_current_timestamp", DataType::String },
        { "delete_request_status", DataType::Boolean }, { "Themes", DataType::String }, { "Blocks", DataType::String },
        { "Avatars", DataType::String }, { "Version", DataType::String }, { "UpdatedDateTime", DataType::String },
        { "UserName", DataType::String }, { "UserNickName", DataType::String }, { "TotalAdSeen_10", DataType::String },
        { "TotalInApps", DataType::Number }, { "TotalPlayingDays", DataType::Number }, { "Platform", DataType::String },
    };
    const auto insert = Record(true);
    // A different size ends the test here, as the loop below indexes insert by the length of
    // expected.
    ASSERT_EQ(insert.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(insert[i].fieldKey, expected[i].first) << i;
        EXPECT_EQ(insert[i].fieldDataType, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(insert[0].fieldValue, cloud.uniqueId);
    EXPECT_EQ(Find(insert, "CoinsToAdd")->fieldValue, "0");
    // An update of the whole row leaves out its key and the server's grant, which may have arrived since the read.
    auto update = Record(false);
    // 31 attributes are expected for an insert, so an update carries 29.
    EXPECT_EQ(update.size(), expected.size() - 2);
    EXPECT_FALSE(Find(update, "UniqueId"));
    EXPECT_FALSE(Find(update, "CoinsToAdd"));
}

TEST_F(ProfileRowTest, ValuesComeFromTheProfileTheConsentRecordAndTheCounts)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* attribute;
        std::optional<std::string> value; // none: left out
    };
    // The cases run in order on one fixture and their changes add up, so a case that needs
    // untouched state belongs before those that alter it. Empty values differ by attribute: an
    // empty theme list is sent as empty text, an empty user name is not sent. The 9 and 10 ads pin
    // the step, where the value goes from 0 to 1 at the tenth ad.
    const Case cases[] = {
        { "no account ever signed in", [] {}, "FacebookId", "1" },
        { "an empty theme list", [&] { world.Record()._EnableTheme.clear(); }, "Themes", "" },
        { "three themes", [&] { world.Record()._EnableTheme = { "0", "2", "5" }; }, "Themes", "0,2,5" },
        { "9 ads seen", [&] { settings.Set(setting::TotalAdsSeen, 9); }, "TotalAdSeen_10", "0" },
        { "10 ads seen", [&] { settings.Set(setting::TotalAdsSeen, 10); }, "TotalAdSeen_10", "1" },
        { "no played days stored", [&] { settings.Delete(setting::TotalPlayedDays); }, "TotalPlayingDays", "1" },
        { "4 purchases", [&] { settings.Set(setting::TotalInApps, 4); }, "TotalInApps", "4" },
        { "an empty user name", [&] { world.Record()._UserName.clear(); }, "UserName", std::nullopt },
        { "an empty version", [&] { world.Record()._Version.clear(); }, "Version", std::nullopt },
        { "the policy the app carries, not the record's", [&] { world.consent->UserGDPR_Data.PrivacyPolicyVersion = "0.9"; },
          "PrivacyPolicyVersion", "1.0.0" },
        { "a refusal of personalised ads", [&] { world.consent->UserGDPR_Data.ads_personalized_status = false; }, "ads_personalized_status",
          "False" },
        { "an erasure's time, from the consent record", [&] { world.consent->UserGDPR_Data.DeleteReqTime = "1700000000"; },
          "delete_request_timestamp", "1700000000" },
    };
    for (const auto& c : cases) {
        c.set();
        // The record is built again after each change, so the case sees its own setting.
        const auto field = Find(Record(true), c.attribute);
        EXPECT_EQ(field ? std::optional(field->fieldValue) : std::nullopt, c.value) << c.what;
    }
}

TEST_F(ProfileRowTest, TheServerRowGoesIntoThePhoneAttributeByAttribute)
{
    auto& record = world.Record();
    // The row below has neither spent coins nor a rotate count, so these two values show that a
    // missing attribute leaves the phone's value alone instead of setting it to zero.
    record._SpentCoins = 7;
    record._RotatePowerCount = 10;
    record.ConsentReceived = true;
    // Each attribute is an object with its type as the key, and numbers travel as text, which is
    // why a value such as 12.5 can arrive where a whole number is needed.
    const json row = {
        { "UniqueId", { { "S", cloud.uniqueId } } },
        { "FacebookId", { { "S", "fb-42" } } },
        { "CoinBalance", { { "N", "800" } } },
        { "FreeCoins", { { "N", "12.5" } } },       // no whole number: the phone keeps its own, logged
        { "PurchasedCoins", { { "N", "300" } } },
        { "BombPowerCount", { { "N", "6" } } },     // a per-field update wrote it; RotatePowerCount it lacks
        { "CoinsToAdd", { { "N", "40" } } },
        { "UserNickName", { { "S", "Ann" } } },
        { "CompletedAchievementIds", { { "S", "NA" } } },
        { "TotalInApps", { { "N", "2" } } },
        { "GDPR_user", { { "BOOL", true } } },
        { "ConsentReceived", { { "BOOL", false } } }, // never read back
        { "delete_request_status", { { "BOOL", true } } },
        { "delete_request_timestamp", { { "S", "1700000000" } } },
        { "UserBestScore_Hexa", { { "N", "3" } } },
        { "Version", { { "S", "0.1" } } },          // never read back
        { "SomethingNew", { { "S", "x" } } },       // unknown: ignored
    };
    // Taken before the copy, as the row's 12.5 must leave exactly this value behind.
    const int free = record._FreeCoins;
    LogCapture log;
    auto context = Context();
    const int grant = ProfileRow::CopyServerRow(context, row);

    EXPECT_EQ(grant, 40); // held for its own take, not added here
    EXPECT_EQ(record._TotalCoins, 800);
    // One event with the row's 800 and none with 840: the grant of 40 is only returned to the
    // caller.
    EXPECT_EQ(world.coinEvents, std::vector<int> { 800 });
    EXPECT_EQ(record._FreeCoins, free);
    EXPECT_EQ(record._PurchasedCoins, 300);
    EXPECT_EQ(record._SpentCoins, 7);
    EXPECT_EQ(record._RotatePowerCount, 10);
    EXPECT_EQ(record._BombPowerCount, 6);
    EXPECT_EQ(record._UserNickName, "Ann");
    EXPECT_EQ(world.social.id, "fb-42");
    EXPECT_EQ(settings.Get(setting::TotalInApps), 2);
    // The flag has to reach both the profile and the consent record, which each hold a copy of it.
    EXPECT_TRUE(record.GDPR_user && world.consent->UserGDPR_Data.GDPR_user);
    EXPECT_TRUE(record.ConsentReceived);
    EXPECT_TRUE(record.delete_request_status && world.consent->UserGDPR_Data.DeleteReqStatus);
    EXPECT_EQ(world.consent->UserGDPR_Data.DeleteReqTime, "1700000000");
    EXPECT_NE(record._Version, "0.1");
    EXPECT_EQ(hexaSynced, 1);
    std::vector<std::string> kept;
    for (const auto& line : log.Lines())
        if (line.text.find("keeps its value") != std::string::npos)
            kept.push_back(line.text);
    // Only the malformed FreeCoins is logged; attributes the row lacks are passed over without a
    // line.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].find("FreeCoins"), std::string::npos);
}

TEST_F(ProfileRowTest, ScoresNeverGoDownAndOwnedItemsAreTheUnionOfBothSides)
{
    auto& record = world.Record();
    record._UserBestScore_Square = 400;
    record._UserBestScore_Hexa = 10;
    record._EnableTheme = { "0", "2", "5" };
    record._EnableBlock = { "0" };
    record._EnableAvatar = {};
    // Each side leads somewhere: the phone has the better square score (400 against 100), the row
    // the better hexa score (90 against 10). The blocks text holds the ids 3 and 0 between empty
    // pieces, and the avatars are empty on both sides.
    const json row = {
        { "UserBestScore_Square", { { "N", "100" } } }, { "UserBestScore_Hexa", { { "N", "90" } } },
        { "Themes", { { "S", "0" } } }, { "Blocks", { { "S", "3,,0," } } }, { "Avatars", { { "S", "" } } },
    };
    auto context = Context();
    const auto report = ProfileRow::MergeBothWays(context, row);

    EXPECT_EQ(record._UserBestScore_Square, 400);
    EXPECT_EQ(record._UserBestScore_Hexa, 90);
    EXPECT_EQ(record._EnableTheme, (std::vector<std::string> { "0", "2", "5" }));
    EXPECT_EQ(record._EnableBlock, (std::vector<std::string> { "0", "3" })); // empty pieces are no ids
    EXPECT_TRUE(record._EnableAvatar.empty());
    // The hexa score rose to 90 and block 3 was added, so the phone's record differs from before
    // the merge.
    EXPECT_TRUE(report.phoneChanged);
    using F = UserProfileData::fieldToUpdateInAWS;
    // The row is behind on the square score, the themes and the blocks' form; the rest it already holds.
    EXPECT_EQ(report.rowBehind, (std::vector<F> { F::UserBestScore_Square, F::theme, F::block }));
}

TEST_F(ProfileRowTest, APersonalisedAdsChoiceTravelsOnlyFromTheSideThatMadeItLater)
{
    auto& local = world.consent->UserGDPR_Data;
    local.ads_personalized_status = false; // refused on this phone
    local.ads_personalized_modified = true;
    local.ads_personalized_timeStamp = "1700000500";
    auto rowWith = [](const char* stamp, bool status) {
        return json { { "ads_personalized_status", { { "BOOL", status } } }, { "ads_personalized_modified", { { "BOOL", true } } },
                      { "ads_personalized_timeStamp", { { "S", stamp } } } };
    };
    // One context serves all three calls, and each starts from the consent record the previous one
    // left, so their order matters.
    auto context = Context();

    // An older row does not undo the refusal; the row is told the phone's choice instead.
    ProfileRow::CopyServerRow(context, rowWith("1700000100", true));
    EXPECT_FALSE(local.ads_personalized_status);
    // Ends the test if no update was recorded, since the next lines index into the first one.
    ASSERT_EQ(cloud.updates.size(), 1u);
    // A boolean travels as the text False along with its type, the same form the full record uses.
    EXPECT_EQ(cloud.updates[0].values[1], (AttributeField { "ads_personalized_status", "False", DataType::Boolean }));
    EXPECT_EQ(cloud.updates[0].values[2].fieldValue, "1700000500");

    // The same choice on the row: nothing to send.
    ProfileRow::CopyServerRow(context, rowWith("1700000500", false));
    EXPECT_EQ(cloud.updates.size(), 1u);

    // A later choice made on another phone is taken, into the profile and the consent record.
    ProfileRow::CopyServerRow(context, rowWith("1700000900", true));
    EXPECT_TRUE(local.ads_personalized_status);
    EXPECT_TRUE(world.Record().ads_personalized_status);
    EXPECT_EQ(local.ads_personalized_timeStamp, "1700000900");
    // Still the single update from the first call: a choice taken from the row is not sent back to
    // it.
    EXPECT_EQ(cloud.updates.size(), 1u);
}

} // namespace
} // namespace tessivo::test
