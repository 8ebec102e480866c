/*
 * Runs the achievement store against files on disk: the first load from the template, the merging
 * of older files, progress reports, collected rewards and stars restored from a record. A test
 * loads a store with ParseXML_AchievementData before it uses achDetails or IndexOf, and often
 * checks the result through the saved file or a second store. Two settings flags decide whether an
 * existing file is kept, extended or replaced. A live profile runs beside the store, because a
 * collect also changes the coins, the saved record and the cloud row.
 */
#include "ProfileFixture.h"

#include "BuildPaths.h"

#include "core/SettingKeys.h"
#include "profile/AchievementReport.h"
#include "profile/AchievementStore.h"
#include "profile/UserProfile.h"

#include <pugixml.hpp>

#include <set>

namespace tessivo {

namespace {

class AchievementStoreTest : public ProfileManagerFixture {
protected:
    // The profile exists before a store loads, because a load also applies the stars in the
    // profile's record, as the last test shows.
    void SetUp() override
    {
        ProfileManagerFixture::SetUp();
        profile = StartProfile();
    }

    // The achievements file as it is on disk, deciphered and parsed.
    pugi::xml_document SavedFile() const
    {
        pugi::xml_document doc;
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
        // document. After a failure the caller goes on with whatever was parsed.
        EXPECT_TRUE(doc.load_string(Deciphered(AchievementStore::Achievement_XML_Name).c_str()));
        return doc;
    }
    std::vector<std::string> SavedIds() const
    {
        std::vector<std::string> ids;
        const pugi::xml_document file = SavedFile();
        for (auto node : file.document_element().children("Achievement"))
            ids.push_back(node.attribute("id").value());
        return ids;
    }
    // A file of an earlier run: the template with only these ids, and some marks in it.
    void WriteEarlierFile(const std::set<std::string>& keep, const std::string& starOfFirst)
    {
        pugi::xml_document doc;
        doc.load_file((std::string(TESSIVO_DATA_SOURCE_DIR) + "/DataFiles/AchievementData.xml").c_str());
        auto root = doc.document_element();
        for (auto node = root.child("Achievement"); node;) {
            // Taken before the removal, because remove_child destroys the node and with it the
            // link to its sibling.
            auto next = node.next_sibling("Achievement");
            if (!keep.count(node.attribute("id").value()))
                root.remove_child(node);
            node = next;
        }
        // Marks the first achievement that is left. With ids 1 and 2 kept and a star of 2,
        // achievement 1 has star 2, which tells a kept file from a fresh template, where stars are
        // 0.
        root.child("Achievement").attribute("star").set_value(starOfFirst.c_str());
        // A failure here ends only this helper, not the test that called it.
        ASSERT_TRUE(XMLParser::SaveXML(doc, AchievementStore::Achievement_XML_Name, true));
    }
    std::vector<std::string> Ids(const AchievementStore& store) const
    {
        std::vector<std::string> ids;
        for (auto& a : store.achDetails)
            ids.push_back(a.id);
        return ids;
    }

    // Must match the ids in DataFiles/AchievementData.xml and their order, so a change to the
    // template needs the same change here.
    const std::vector<std::string> templateIds { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" };
    std::unique_ptr<UserProfile> profile;
    // Not loaded by SetUp, so a test can put its own resources or settings in place first.
    AchievementStore store;
};

} // namespace

TEST_F(AchievementStoreTest, AFirstRunCopiesTheTemplateEnciphered)
{
    ASSERT_TRUE(store.ParseXML_AchievementData());
    // Both flags are set by a first load. With both at 1, the next load takes the file as it is,
    // as the third case of the next test shows.
    EXPECT_EQ(m_settings.Get(setting::AchievementDataUpdated), 1);
    EXPECT_EQ(m_settings.Get(setting::IsNewAchievePatch), 1);
    const std::string raw = ReadFile(AchievementStore::Achievement_XML_Name);
    EXPECT_TRUE(DataEncryptor::IsBase64(raw)) << "the file is stored enciphered";
    EXPECT_EQ(SavedIds(), templateIds) << "no achievement twice, in template order";
    EXPECT_EQ(Ids(store), templateIds);
    for (const Achievements& a : store.achDetails) {
        EXPECT_EQ(a.star, 0);
        EXPECT_EQ(static_cast<int>(a.target.size()), a.targetCount) << a.id;
        EXPECT_LE(a.targetCount, 3) << a.id;
        EXPECT_FALSE(a.progress.empty()) << a.id << " is counted from some report";
        for (const Ach_Target& t : a.target)
            EXPECT_EQ(t.completionRewards.size(), 1u);
    }
}

TEST_F(AchievementStoreTest, WhatTheLoadKeepsOrReplaces)
{
    // The flags hold their values from before the load. With updated at 0 the file is replaced by
    // the template. With updated at 1 and patched at 0, those of 4, 7 and 9 that are missing are
    // appended, so they follow 10 in the first case. Other gaps stay: the second case lacks 2 and
    // 3 and does not gain them. With both flags at 1 nothing is added.
    const struct {
        const char* what;
        std::set<std::string> earlierIds;
        int updated, patched;
        std::vector<std::string> ids;
        int starOfFirst;
    } cases[] = {
        { "an older file gains the missing 4, 7 and 9 at its end, keeping its progress", { "1", "2", "3", "5", "6", "8", "10" }, 1, 0,
          { "1", "2", "3", "5", "6", "8", "10", "4", "7", "9" }, 2 },
        { "a file that has them gains no copies", { "1", "4", "7", "9" }, 1, 0, { "1", "4", "7", "9" }, 2 },
        { "once patched, never again", { "1", "2" }, 1, 1, { "1", "2" }, 2 },
        { "a file from before the template flag starts again from the template", { "1" }, 0, 0, templateIds, 0 },
    };
    for (const auto& c : cases) {
        // Drops the settings the previous load left behind, so that each pass starts from the
        // case's own two flags.
        m_settings.DeleteAll();
        m_settings.Set(setting::AchievementDataUpdated, c.updated);
        m_settings.Set(setting::IsNewAchievePatch, c.patched);
        WriteEarlierFile(c.earlierIds, "2");
        AchievementStore fresh;
        ASSERT_TRUE(fresh.ParseXML_AchievementData()) << c.what;
        EXPECT_EQ(Ids(fresh), c.ids) << c.what;
        EXPECT_EQ(SavedIds(), c.ids) << c.what;
        // Shows which file won: 2 comes from the earlier file, 0 from the template.
        EXPECT_EQ(fresh.achDetails[0].star, c.starOfFirst) << c.what;
    }

    // Unreadable: a fresh copy.
    m_settings.Set(setting::AchievementDataUpdated, 1);
    // The update flag was just set to 1, so the return to the template's ids comes from the text
    // being unreadable and not from the flag.
    WriteFile(AchievementStore::Achievement_XML_Name, "not a cipher text at all <");
    AchievementStore fresh;
    ASSERT_TRUE(fresh.ParseXML_AchievementData());
    EXPECT_EQ(Ids(fresh), templateIds);
}

TEST_F(AchievementStoreTest, ABrokenAchievementEndsTheList)
{
    const std::string dir = PathOf("resources");
    std::filesystem::create_directories(dir + "/DataFiles");
    // The three achievements test different things. The first is complete but has mixed-case
    // booleans, an unknown reward kind and fractional scores. The second has a star that is not a
    // number. The third has a readable star and is still left out, because reading ends at the
    // second and does not skip over it.
    std::ofstream(dir + "/DataFiles/AchievementData.xml") << R"(<Achievements>
  <Achievement id="1" title="t1" star="0" completed="false" targetCount="1" isShow="TRUE" progress="1">
    <target id="1" targetCompleted="False" rewardCollected="False" rewardType="Gold" rewardValue="7" desc="d" totalScore="2.5" currentScore="0" subTotalScore="4" subCurrentScore="1"/>
  </Achievement>
  <Achievement id="2" title="t2" star="x" completed="False" targetCount="1" isShow="True"/>
  <Achievement id="3" title="t3" star="0" completed="False" targetCount="0" isShow="True"/>
</Achievements>)";
    Resources resources(dir);
    // Provided before the load, so that the store takes its template from this folder.
    m_provided.Provide<Resources>(resources);
    // The load still returns true with a shortened list, so success does not mean that every
    // achievement in the file was read.
    ASSERT_TRUE(store.ParseXML_AchievementData());
    ASSERT_EQ(Ids(store), (std::vector<std::string> { "1" })) << "the star that does not read stops the list before 2";
    const Ach_Target& tier = store.achDetails[0].target[0];
    EXPECT_TRUE(store.achDetails[0].isShow) << "booleans in any case";
    EXPECT_EQ(tier.completionRewards[0].RewardType, GameDataType::Coin) << "an unknown reward kind is coins";
    // 2.5 has an exact binary form, so an exact comparison of floats holds here.
    EXPECT_EQ(tier.totalScore, 2.5f);
    EXPECT_EQ(tier.subTotalScore, 4.0f);
    EXPECT_EQ(tier.subCurrentScore, 1.0f);
}

TEST_F(AchievementStoreTest, ReportsAdvanceTheAchievementsThatCountThem)
{
    ASSERT_TRUE(store.ParseXML_AchievementData());
    const int games = store.IndexOf("1"); // games on either board: 5, 25, 100
    const int classicBest = store.IndexOf("3"); // Classic score: 300, 1500, 4000
    // With false as last argument the amount is added to the count; with true it is offered as a
    // new value. Four Classic games make 4, one short of the first goal of 5, so no tier is
    // reached yet.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(store.UpdateProgress(AchievementReport::ClassicGamePlayed, 1, false).reached.empty());
    const auto fifth = store.UpdateProgress(AchievementReport::HexaGamePlayed, 1, false);
    ASSERT_EQ(fifth.reached.size(), 2u) << "the fifth game reaches tier 1 of games played and the first Hexa game";
    EXPECT_EQ(fifth.reached[0].achievement, games);
    EXPECT_EQ(fifth.reached[0].tier, 0);
    EXPECT_TRUE(store.achDetails[games].target[0].targetCompleted);
    // One report feeds all three tiers and not just the current one, so the second tier already
    // stands at 5 of 25.
    EXPECT_EQ(store.achDetails[games].target[1].currentScore, 5) << "the next tiers count along";

    // A score is a new value: kept only when higher, and never past the goal.
    store.UpdateProgress(AchievementReport::ClassicScore, 250, true);
    store.UpdateProgress(AchievementReport::ClassicScore, 120, true);
    EXPECT_EQ(store.achDetails[classicBest].target[0].currentScore, 250);
    // 900 passes the first goal of 300 but not the second of 1500. One tier is reached and stops
    // at 300, while the next one holds the full 900.
    const auto best = store.UpdateProgress(AchievementReport::ClassicScore, 900, true);
    ASSERT_EQ(best.reached.size(), 1u);
    EXPECT_EQ(store.achDetails[classicBest].target[0].currentScore, 300);
    EXPECT_EQ(store.achDetails[classicBest].target[1].currentScore, 900);
    EXPECT_FALSE(store.UpdateProgress(AchievementReport::HexaScore + 100, 5, false).changed) << "a report nothing counts";

    ASSERT_TRUE(store.Save());
    // A second store reads from disk, so these checks cannot be met by values still in the first
    // store's memory.
    AchievementStore reloaded;
    ASSERT_TRUE(reloaded.ParseXML_AchievementData());
    EXPECT_EQ(reloaded.achDetails[classicBest].target[1].currentScore, 900);
    EXPECT_TRUE(reloaded.achDetails[games].target[0].targetCompleted);
}

TEST_F(AchievementStoreTest, ACollectIsRecordedCreditedAndSavedTogether)
{
    ASSERT_TRUE(store.ParseXML_AchievementData());
    const int p = store.IndexOf("1");
    for (int i = 0; i < 5; ++i)
        store.UpdateProgress(AchievementReport::ClassicGamePlayed, 1, false);
    const int coinsBefore = profile->GetTotalCoin();
    // Leaves only the updates of the collect for the search below.
    m_cloud.updates.clear();

    store.achDetails[p].target[0].rewardCollected = true; // as the screen marks it
    // The argument is the achievement's id, not its index in achDetails. The call turns the tier
    // marked above into a star, a payment of 20 coins and a record entry.
    const RewardData reward = store.UpdateAchievementsData(1);
    EXPECT_EQ(reward.Value, 20);
    EXPECT_EQ(store.achDetails[p].star, 1);

    // On disk at once, as a kill right after the collect would find it.
    const UserProfileData saved = SavedRecord();
    // The entry reads as id, star and completed flag: achievement 1, star 1, not yet complete.
    EXPECT_EQ(saved._CompletedAchievementIds, "1_1_0");
    EXPECT_EQ(saved._TotalCoins, coinsBefore + 20);
    const auto file = SavedFile();
    auto element = file.document_element().find_child_by_attribute("Achievement", "id", "1");
    EXPECT_STREQ(element.attribute("star").value(), "1");
    EXPECT_STREQ(element.find_child_by_attribute("target", "id", "1").attribute("rewardCollected").value(), "True");
    bool sentEntry = false;
    // Searched through and not indexed, so the test does not depend on how many updates a collect
    // sends or in what order.
    for (const auto& update : m_cloud.updates)
        for (const auto& value : update.values)
            sentEntry |= value.fieldKey == "CompletedAchievementIds" && value.fieldValue == "1_1_0";
    EXPECT_TRUE(sentEntry) << "the cloud row gets the entry";

    // The last tier completes the achievement and ends its entry in 1.
    for (int tier = 1; tier < 3; ++tier) {
        // The first pass takes the count from 5 past both remaining goals, 25 and 100. The rewards
        // are still collected one tier at a time, in order.
        store.UpdateProgress(AchievementReport::ClassicGamePlayed, 100, false);
        store.achDetails[p].target[tier].rewardCollected = true;
        store.UpdateAchievementsData(1);
    }
    EXPECT_TRUE(store.achDetails[p].completed);
    // Each collect adds an entry and leaves the earlier ones in place.
    EXPECT_EQ(SavedRecord()._CompletedAchievementIds, "1_1_0;1_2_0;1_3_1");
    EXPECT_EQ(store.UpdateAchievementsData(1).Value, 0) << "nothing is left to collect";
    EXPECT_EQ(store.achDetails[p].star, 3);
    EXPECT_EQ(store.UpdateAchievementsData(99).Value, 0);
}

TEST_F(AchievementStoreTest, ARestoreClampsSkipsAndNeverLowers)
{
    ASSERT_TRUE(store.ParseXML_AchievementData());
    const int games = store.IndexOf("1");
    const int blasts = store.IndexOf("5");
    // Entries are judged one by one, and a bad one does not stop those after it. The x has no
    // parts, 99 is no known id, -1 is no valid star and oops is no number, so these are skipped.
    // 1_9_0 is cut to star 3, and 5_2_0 gives star 2.
    store.AchievementSaveInXml("x;99_1_0;1_-1_0;1_9_0;5_2_0;5_oops_0");
    EXPECT_EQ(store.achDetails[games].star, 3) << "a star past the tiers is the last tier";
    // Complete although the entry ends in 0: the star reaching the last tier decides.
    EXPECT_TRUE(store.achDetails[games].completed);
    const Achievements& b = store.achDetails[blasts];
    EXPECT_EQ(b.star, 2);
    EXPECT_FALSE(b.completed);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(b.target[i].targetCompleted && b.target[i].rewardCollected) << i;
        // A restored tier gets its full score as well, so it does not look collected but
        // unfinished.
        EXPECT_EQ(b.target[i].currentScore, b.target[i].totalScore);
    }
    EXPECT_FALSE(b.target[2].targetCompleted);

    // Both stars are below those held, 1 against 2 and 0 against 3, so neither is taken.
    store.AchievementSaveInXml("5_1_0;1_0_0");
    EXPECT_EQ(store.achDetails[blasts].star, 2) << "a star collected here is kept";

    // No Save is called in this test, so the restore itself has to store the stars for a second
    // store to find them.
    AchievementStore reloaded;
    ASSERT_TRUE(reloaded.ParseXML_AchievementData());
    EXPECT_EQ(reloaded.achDetails[blasts].star, 2);
    EXPECT_TRUE(reloaded.achDetails[blasts].target[1].rewardCollected);
    EXPECT_EQ(reloaded.achDetails[games].star, 3);
}

TEST_F(AchievementStoreTest, TheRecordBringsBackStarsAFileLost)
{
    ASSERT_TRUE(store.ParseXML_AchievementData());
    // Two entries for one achievement, as two collects would leave them; the result is the higher
    // star, 2. The template has star 0, so it can only come from this record.
    profile->_UserProfileData->_CompletedAchievementIds = "3_1_0;3_2_0";
    m_settings.Set(setting::AchievementDataUpdated, 0); // the next load replaces the file
    AchievementStore next;
    ASSERT_TRUE(next.ParseXML_AchievementData());
    EXPECT_EQ(next.achDetails[next.IndexOf("3")].star, 2);
}

} // namespace tessivo
