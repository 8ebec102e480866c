/*
 * Feeds small CSV catalogues to the spot-ad reader and controller and checks which games are kept,
 * in what order they are shown and which store links they open. Row and kHeader make text in the
 * server's layout, and a row whose package is kOwn stands for this app: its priority lists pick
 * the games to display. The tests get a controller from world.Run, hand it a catalogue with
 * CSVReading and then read its public lists. Cached images, the clock and opened links come from
 * the same world.
 */
#include "SpotAdHarness.h"

#include "wsa/SpotAdController.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

// Server rows: id, icon, package, parent and child priorities, platform, kind; 19 fields.
std::string Row(const std::string& id, const std::string& package, const std::string& parent = {}, const std::string& child = {},
                const std::string& platform = "GOOGLE", const std::string& kind = "PUZZLE", const std::string& icon = {})
{
    // An empty icon means the usual name made from the id; a test passes its own only to try a bad
    // file name.
    const std::string name = icon.empty() ? id + ".png" : icon;
    // The seven commas after the referral code leave columns 12 to 17 empty and put the stamp in
    // column 18, counted from zero. Nothing is quoted, so no argument may hold a comma; priority
    // lists use semicolons.
    return id + ",Game " + id + "," + name + "," + id + "_b.png,ios," + (id == "WIN" ? "9NTESSIVOGAME" : "") + "," + package + "," +
           parent + "," + child + "," + platform + "," + kind + ",ref_" + id + ",,,,,,,stamp\n";
}
const std::string kHeader = "GameId,GameName,IconName,BannerName,IOS,Win,Package,Parent,Child,Platform,Type,Ref,12,13,14,15,16,17,Stamp\n";
const std::string kOwn = "com.tessivo.game";

// Keeps order and repeats, as the tests compare both. A missing id shows as "<unset>", so it can't
// be mistaken for an empty one.
std::vector<std::string> Ids(const std::vector<SpotAdDetails>& list)
{
    std::vector<std::string> ids;
    for (const auto& d : list)
        ids.push_back(d.GameId.value_or("<unset>"));
    return ids;
}

class SpotAdCatalogTest : public ::testing::Test {
protected:
    // Must stay above world, which is built with a reference to it: members are constructed in
    // this order and destroyed in reverse.
    Settings settings;
    test::SpotAdWorld world { settings };
};

TEST_F(SpotAdCatalogTest, ServerReaderKeepsTheFirstRowOfAGameAndTakesThisAppsOwnPriorities)
{
    struct Case {
        const char* name;
        std::string csv;
        std::vector<std::string> catalogue;
        std::string parent, child;
    };
    // In the repeated id case A stays in the catalogue once, yet its second row still counts as
    // this app's own row, so "B;A" replaces the longer list read first. A priority survives only
    // if it names a kept game in the same case: "a;A" becomes "A". The platform only has to
    // contain GOOGLE in any case, so "ios|google" passes, and B and C drop out of "A;B;C" along
    // with their rows.
    const std::vector<Case> cases = {
        { "header only", kHeader, {}, "", "" },
        { "ten fields are too few", kHeader + "A,a,a.png,a_b.png,i,w,p.a,x,y,GOOGLE\n\n   \n", {}, "", "" },
        // The own row stands first and names games read later; the repeat of A is this app's own row.
        { "repeated id, own second row",
          kHeader + Row("OWN", kOwn, "A;B;a;WIN;A;NONE;OWN", "B;A") + Row("A", "p.a") + Row("A", kOwn, "B;A", "A") + Row("B", "p.b") +
              Row("WIN", "p.win"),
          { "OWN", "A", "B", "WIN" }, "B;A", "A" },
        { "lower case priorities match nothing", kHeader + Row("OWN", kOwn, "a;A", "b") + Row("A", "p.a") + Row("B", "p.b"),
          { "OWN", "A", "B" }, "A", "" },
        { "platform containment",
          kHeader + Row("OWN", kOwn, "A;B;C", "") + Row("A", "p.a", "", "", "ios|google") + Row("B", "p.b", "", "", "IOS|AMAZON") +
              Row("C", "p.c", "", "", " "),
          { "OWN", "A" }, "A", "" },
        // The names become request keys and file paths: such a row never joins the catalogue.
        { "names that are not plain file names",
          kHeader + Row("OWN", kOwn, "A;B;C;D", "") + Row("A", "p.a", "", "", "GOOGLE", "PUZZLE", "../../UserData.xml") +
              Row("B", "p.b", "", "", "GOOGLE", "PUZZLE", ".hidden.png") + Row("C", "p.c", "", "", "GOOGLE", "PUZZLE", "sub/c.png") +
              Row("D", "p.d"),
          { "OWN", "D" }, "D", "" },
        { "no own row", kHeader + Row("A", "p.a", "A", "A"), { "A" }, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpotAdController& spot = world.Run();
        spot.CSVReading(c.csv);
        EXPECT_EQ(Ids(spot.SpotAdDataList), c.catalogue);
        EXPECT_EQ(spot.PriorityDataParent, c.parent);
        EXPECT_EQ(spot.PriorityDataChild, c.child);
    }
}

TEST_F(SpotAdCatalogTest, RowFieldsFollowTheirColumnsAndAShortRowLeavesTheRestUnset)
{
    // The first row has eleven fields, the fewest shown to be accepted; ten are refused in the
    // test above. Blanks are trimmed from the id and the package but kept in the game's name and
    // the banner's name. The second row reaches column 18, so it has a referral code and a stamp.
    const std::string csv = kHeader + " ab ,Name ,icon.png, banner.png, ios ,win, pkg ,P;Q,R,google,kids\r\n" +
                            "B,b,b.png,b_b.png,i,w,p.b,,,GOOGLE,PUZZLE,ref,,,,,,,2026-01-01 \r\n";
    const auto rows = SpotAdCsv::Read(csv, SpotAdCsv::Format::Server);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].GameId, "ab");
    EXPECT_EQ(rows[0].GameName, "Name ");
    EXPECT_EQ(rows[0].BannerName, " banner.png");
    EXPECT_EQ(rows[0].PackageName, "pkg");
    EXPECT_EQ(rows[0].GameType, "KIDS\r"); // a carriage return stays in the last field of its line
    EXPECT_FALSE(rows[0].ReferalShuffix.has_value());
    EXPECT_FALSE(rows[0].UpdateDateAndTime.has_value());
    EXPECT_EQ(rows[1].ReferalShuffix, "REF");
    EXPECT_EQ(rows[1].UpdateDateAndTime, "2026-01-01 \r");

    // The resource layout has no priority columns, so what follows the package stands two places
    // further left: the platform in column 7 instead of 9, the stamp in 16 instead of 18.
    const auto local = SpotAdCsv::Read(kHeader + "C,c,c.png,c_b.png,i,w,p.c,google,kids,code,,,,,,,stamp\n", SpotAdCsv::Format::Resource);
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].Plateform, "GOOGLE");
    EXPECT_EQ(local[0].GameType, "KIDS");
    EXPECT_EQ(local[0].ReferalShuffix, "CODE");
    EXPECT_EQ(local[0].UpdateDateAndTime, "stamp");
    EXPECT_FALSE(local[0].GameDispalyPriorityParent.has_value());
}

TEST_F(SpotAdCatalogTest, DisplayListsFollowThePrioritiesWithParentRepeatsAndOneChildEach)
{
    world.Engage();
    // The images are put in the cache before the catalogue is read, so both games already have
    // their files.
    for (const std::string file : { "Icon/A.png", "Icon/B.png", "Banner/A_b.png", "Banner/B_b.png" }) {
        std::filesystem::create_directories(std::filesystem::path(world.File("/SpotAdData/" + file)).parent_path());
        Files::WriteAtomically(world.File("/SpotAdData/" + file), "cached");
    }
    SpotAdController& spot = world.Run();
    // Repeats keep the distinct counts short for good; stand-ins make up the difference here.
    spot.DownloadedIconList = spot.DownloadedBannerList = { "C", "D", "E", "F" };
    // Declared before the connection that counts into it, so it outlives the listener.
    int starts = 0;
    Connection listening(CrossPromotionLink::SpotAdStart, [&] { ++starts; });
    spot.CSVReading(kHeader + Row("OWN", kOwn, "A;B;A", "B;B;A") + Row("A", "p.a") + Row("B", "p.b", "", "", "GOOGLE", "KIDS"));
    world.clock.Advance(10);
    // The parent list repeats a game as often as its priorities do, while "B;B;A" gives the child
    // list one B. B is of kind KIDS and A is not, yet both stand in both lists: the kind does not
    // sort them.
    EXPECT_EQ(Ids(spot.ParentGameList), (std::vector<std::string> { "A", "B", "A" }));
    EXPECT_EQ(Ids(spot.ChildGameList), (std::vector<std::string> { "B", "A" }));
    EXPECT_TRUE(spot.IsSpotAdAvailable());
    // The signal may come more than once, so only a lower bound is checked.
    EXPECT_GE(starts, 1);
}

TEST_F(SpotAdCatalogTest, StoreLinksOpenTheRightListsGameWithTheReferralCode)
{
    // The resource text starts with a cut-off header, as its first line is skipped whatever it
    // holds. M carries this app's own package: it is left out of the list, but its code is still
    // taken over.
    SpotAdController& spot = world.Run(kHeader.substr(0, 10) + "\nL,l,l.png,l_b.png,i,,p.local,GOOGLE,PUZZLE,localref,x\n" +
                                       "M,m,m.png,m_b.png,i,,com.tessivo.game,GOOGLE,PUZZLE,lastref,x\n");
    world.clock.Frame();
    EXPECT_EQ(Ids(spot.SpotAdDataList_Local), (std::vector<std::string> { "L" })); // not this app's own row
    EXPECT_EQ(spot.ReferalShuffix, "LASTREF"); // each resource row passes its code through
    // The own row's code now replaces LASTREF. The row of S comes later with a code of its own and
    // does not change it, so the links below all end in REF_OWN.
    spot.CSVReading(kHeader + Row("OWN", kOwn) + Row("S", "p.server"));
    struct Case {
        bool offline;
        std::string id;
        std::vector<std::string> opened;
    };
    // Each call searches its own list only: S is unknown to the resource list and L to the server
    // list. The id must match exactly, so "l" opens nothing.
    const std::vector<Case> cases = {
        { false, "S", { "market://details?id=p.server&referrer=utm_source%3DSA%26utm_campaign%3DREF_OWN" } },
        { false, "L", {} },
        { false, "", {} },
        { true, "L", { "market://details?id=p.local&referrer=utm_source%3DSA%26utm_campaign%3DREF_OWN" } },
        { true, "S", {} },
        { true, "l", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + (c.offline ? " in the resource list" : " in the server list"));
        // Cleared for each case, so that a link from the case before can't pass for this one's.
        world.services->openedUrls.clear();
        if (c.offline)
            spot.RedirectToStore_Offlie(c.id);
        else
            spot.RedirectToStore(c.id);
        EXPECT_EQ(world.services->openedUrls, c.opened);
    }
    SpotAdDetails unset;
    unset.PackageName = "p";
    // Without a referral code the link is still built, with an empty campaign at its end.
    EXPECT_EQ(SpotAdController::StoreUrl(unset, std::nullopt), "market://details?id=p&referrer=utm_source%3DSA%26utm_campaign%3D");
}

TEST(SpotAdPopupType, ComesFromTheWholeValueOrTheEntryNamingTheScreen)
{
    struct Case {
        std::string value, root;
        int type;
    };
    // A plain "1" holds for any screen, but "12" gives 0. In a list the entry is matched to the
    // screen without regard to case or outer blanks, and the last match wins: of
    // LevelFailedPopup_3 and levelfailedpopup_4 the result is 4. An entry with no number after the
    // underscore gives 0.
    const std::vector<Case> cases = {
        { "", "LevelFailedPopup", 0 },        { "0", "LevelFailedPopup", 0 },
        { "1", "AnyScreen", 1 },               { "12", "AnyScreen", 0 },
        { " ", "AnyScreen", 0 },               { "x", "AnyScreen", 0 },
        { "LevelFailedPopup_1;", " levelfailedpopup ", 1 },
        { "LevelFailedPopup_1;", "GameOver", 0 },
        { "A_2,LevelFailedPopup_3,levelfailedpopup_4;rest", "LEVELFAILEDPOPUP", 4 },
        { "LevelFailedPopup_;", "LevelFailedPopup", 0 },
        { "2;", "AnyScreen", 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpotAdController::PopupType(c.value, c.root), c.type) << '"' << c.value << "\" on " << c.root;
}

} // namespace
} // namespace tessivo
