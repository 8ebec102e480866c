/*
 * Checks what an erasure of the player's data removes from disk and from the settings, and when
 * the start of the game carries one out. Folders builds a real directory tree for each case and
 * deletes it afterwards. Wipe() is tested directly first, then through WipeIfErasurePassed(),
 * which decides by the stored moment.
 */
#include "core/DataFolder.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tessivo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A data folder with the game's files, a stranger's file, a folder and a link to a folder outside it.
struct Folders {
    fs::path root = fs::path(::testing::TempDir()) / ("tessivo-wipe-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path data = root / "data";
    fs::path outside = root / "outside";

    explicit Folders(bool owned)
    {
        fs::remove_all(root);
        fs::create_directories(outside);
        Write(outside / "keep.txt");
        // Must come before the folders below are made: a data folder that does not exist yet
        // counts as empty.
        EXPECT_TRUE(DataFolder::IsMissingOrEmpty(data.string()));
        fs::create_directories(data / "SpotAdData" / "Icon");
        if (owned)
            DataFolder::Claim(data.string());
        for (const char* name : { "settings.json", "UserData.xml", "analytics.jsonl", "notes-of-the-user.txt" })
            Write(data / name);
        Write(data / "SpotAdData" / "Icon" / "a.png");
        fs::create_directory_symlink(outside, data / "Linked");
    }
    ~Folders() { fs::remove_all(root); }
    static void Write(const fs::path& path) { std::ofstream(path) << "x"; }
    std::vector<std::string> Left() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data))
            names.push_back(e.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(DataFolder, AWipeEmptiesTheGamesOwnFolderButOnlyTheGamesNamesElsewhereAndNeverFollowsALink)
{
    for (bool owned : { true, false }) {
        SCOPED_TRACE(owned ? "owned" : "the user's folder");
        Folders f(owned);
        Settings stored;
        stored.Set(setting::TutorialBegin, 1);
        stored.Set(setting::DataEraseEndDate, "1715212740");
        DataFolder::Wipe(f.data.string(), stored);
        const std::vector<std::string> owns { ".tessivo-owned" };
        const std::vector<std::string> strangers { "Linked", "notes-of-the-user.txt" };
        // In an owned folder everything but the ownership marker goes, even the user's notes and
        // the link itself. Elsewhere only the names the game uses go, SpotAdData with its contents
        // among them.
        EXPECT_EQ(f.Left(), owned ? owns : strangers);
        EXPECT_TRUE(fs::exists(f.outside / "keep.txt")) << "the link's target stays";
        EXPECT_FALSE(stored.Has(setting::TutorialBegin));
        EXPECT_FALSE(stored.Has(setting::DataEraseEndDate));
        // This flag has to be written after the settings are cleared, or the wipe would remove it
        // too.
        EXPECT_EQ(stored.Get(setting::IsRequiredToLogoutFB), 1);
    }
}

TEST(DataFolder, TheStartWipesOnlyOnceTheStoredMomentHasPassedAndDropsAnUnreadableOne)
{
    // The cases lie around this moment: one second earlier and the very same second both count as
    // passed, while 1715212801 is still 60 s ahead and stays stored for a later start.
    const auto now = std::chrono::system_clock::time_point { 1715212741s };
    const struct {
        const char* moment;
        bool wiped;
        bool kept; // the setting is still there
    } cases[] = { { "1715212740", true, false }, { "1715212741", true, false }, { "1715212801", false, true }, { "soon", false, false },
                  // Past the clock's range, or before 1970: never wrapped round into an erasure.
                  { "99999999999999999", false, false }, { "-5", false, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        Folders f(true);
        Settings stored;
        stored.Set(setting::DataEraseEndDate, c.moment);
        EXPECT_EQ(DataFolder::WipeIfErasurePassed(f.data.string(), stored, now), c.wiped);
        EXPECT_EQ(stored.Has(setting::DataEraseEndDate), c.kept);
        EXPECT_EQ(fs::exists(f.data / "UserData.xml"), !c.wiped);
        EXPECT_EQ(stored.Has(setting::IsRequiredToLogoutFB), c.wiped);
    }
    // With no stored moment there is nothing to carry out, even in a folder the game owns.
    Settings none;
    Folders f(true);
    EXPECT_FALSE(DataFolder::WipeIfErasurePassed(f.data.string(), none, now));
}

} // namespace
} // namespace tessivo
