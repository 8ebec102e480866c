/*
 * Checks how a dynamic sale is picked from a CSV design table, worded from a text table and
 * unpacked from a zip. The CSV tests build their tables in memory and call SelectRow, ReadTexts
 * and SaleLocalizationAnswer directly. The archive tests have MakeZip produce real zip bytes, hand
 * them to InstallSaleArchive and compare the whole folder tree afterwards, so a stray file fails
 * them as surely as a missing one. Each archive test works in a folder named after the process,
 * which the fixture clears before and after.
 */
#include "core/Files.h"
#include "economy/DynamicSaleData.h"
#include "economy/SaleArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivo {
namespace {

namespace fs = std::filesystem;
using namespace DynamicSaleCsv;

// A design row: the named columns, every colour column "#112233" unless given.
std::string DesignRow(const std::string& platform, const std::string& zip, const std::string& sale = "Christmas", const std::string& start = "2026-12-20-00-00-00",
                      const std::string& end = "2026-12-27-00-00-00")
{
    // 51 fields give indexes 0 to 50, so the last one is a colour column, which the carriage
    // return check further down relies on.
    std::vector<std::string> f(51, "#112233");
    f[0] = platform, f[1] = "Tessivo", f[2] = zip, f[3] = sale, f[4] = start, f[5] = end, f[40] = "false";
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i)
        line += (i ? "," : "") + f[i];
    return line;
}

TEST(DynamicSaleRows, TheFirstRowOfThePlatformWithAPlainArchiveNameIsChosen)
{
    // Lines stand in table order, and the zip name tells which row won: with Sale1 and Sale2 both
    // matching, Sale1 is expected because it comes first. In the path case all three rows name the
    // right platform, so only the archive name can rule them out.
    const struct {
        const char* name;
        std::vector<std::string> lines;
        const char* zip; // "" for none chosen
    } cases[] = {
        { "blanks around the platform", { DesignRow("  Google ", "Sale1"), DesignRow("Google", "Sale2") }, "Sale1" },
        { "lower case does not match", { DesignRow("google", "Sale1"), DesignRow("Google", "Sale2") }, "Sale2" },
        { "a short line never matches", { "Google,Tessivo,Sale0", DesignRow("Google", "Sale3") }, "Sale3" },
        { "an archive name with a path", { DesignRow("Google", "../Sale1"), DesignRow("Google", "a/b"), DesignRow("Google", "a\\b") }, "" },
        { "only the header", {}, "" },
    };
    for (const auto& c : cases) {
        std::string text = "platform,GameName,ZipName";
        for (const auto& l : c.lines)
            text += "\n" + l;
        // The header carries no newline of its own; each row brings one in front and the last is
        // added here. With no rows the text is just the header line, which must not be taken for
        // data.
        const auto row = SelectRow(text + "\n", "Google");
        EXPECT_EQ(row ? row->ZipName() : "", c.zip) << c.name;
    }
    // Lines end at the newline alone, so a Windows line ending leaves its carriage return in field
    // 50. Trimming it in SelectRow would change what a reader of the last column gets.
    const auto row = SelectRow("h\n" + DesignRow("Google", "Sale1") + "\r\n", "Google");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->fields[50], "#112233\r") << "fields stand as written: a CR stays in the last";
    EXPECT_EQ(ColourPair(*row, SelectTextName::OfferBottomTag1FontColor), std::make_pair(std::string("#112233"), std::string("#112233")));
    // None has no columns behind it and must give two empty strings, not the colours of some
    // default column.
    EXPECT_EQ(ColourPair(*row, SelectTextName::None), std::make_pair(std::string(), std::string()));
}

TEST(DynamicSaleTexts, LanguageTextsAreKeptUpToAHundredCharactersWithoutQuotes)
{
    // The two lengths sit on either side of the limit: 100 characters are kept, 101 are refused as
    // a whole and not cut down.
    const std::string hundred(100, 'a'), longer(101, 'b');
    // Key, English, then ES DE FR NL DA IT PT RU NO SV TR VI (columns 2-13), then 14-26.
    std::string full = "Christmas_SaleTitle,Big " + longer + ",Rebajas," + hundred + "," + longer + ",say \"hi\",,x,x,x,x,x,x,x";
    // Each filler names its own column, so an answer shows which column was read: t26 for HIN
    // proves that the last column is reached.
    for (int c = 14; c <= 26; ++c)
        full += c == 21 ? "," : ",t" + std::to_string(c); // column 21 is Korean: empty
    // The Menu row has 3 columns and is dropped, while the Easter row has 14 and is kept when its
    // sale is asked for. The last row also has 14 but a blank key, so it is the key that drops it.
    const std::string text = "header\n" + full + "\nChristmas_MainMenuTitle,Menu,M\nEaster_SaleTitle,Egg,E,E,E,E,E,E,E,E,E,E,E,E\n  ,blank,x,x,x,x,x,x,x,x,x,x,x,x\n";
    const auto rows = ReadTexts(text, "Christmas");
    ASSERT_EQ(rows.size(), 1u) << "the short row and the other sale are left out";
    const auto& r = rows[0];
    EXPECT_EQ(r.English_Ans(), "Big " + longer) << "English is taken as it stands";
    EXPECT_EQ(SaleLocalizationAnswer(rows, "Christmas_SaleTitle", false, "ES"), "Rebajas");
    EXPECT_EQ(SaleLocalizationAnswer(rows, "Christmas_SaleTitle", false, "DE"), hundred);
    EXPECT_EQ(SaleLocalizationAnswer(rows, "Christmas_SaleTitle", false, "FR"), "") << "101 characters";
    EXPECT_EQ(SaleLocalizationAnswer(rows, "Christmas_SaleTitle", false, "NL"), "") << "a double quote";
    EXPECT_EQ(SaleLocalizationAnswer(rows, "Christmas_SaleTitle", false, "KO"), "") << "no fall-back to English";
    EXPECT_EQ(SaleLocalizationAnswer(rows, "Christmas_SaleTitle", false, "HIN"), "t26");
    // With the flag set the answer is the English text, although HIN has a text of its own.
    EXPECT_EQ(SaleLocalizationAnswer(rows, "Christmas_SaleTitle", true, "HIN"), r.English_Ans());
    EXPECT_EQ(SaleLocalizationAnswer(rows, "Christmas_SaleTitle", false, "AR"), r.English_Ans()) << "an unlisted code";
    EXPECT_EQ(SaleLocalizationAnswer(rows, "Christmas", false, "EN"), "") << "the key is matched exactly";

    // The two are the Christmas title and the Easter title; the short row and the blank key stay
    // out even without a sale filter.
    EXPECT_EQ(ReadTexts(text, "").size(), 2u) << "an empty sale name keeps every row with a key";
}

// Zip archives made here, entry by entry; a mode marks links.
struct ZipEntry {
    std::string name, content;
    unsigned mode = S_IFREG | 0644;
};

// Returns the archive as bytes, since InstallSaleArchive takes a download held in memory. Every
// call in a process uses the same path, which works because the file is read back and removed
// before returning.
std::string MakeZip(const std::vector<ZipEntry>& entries)
{
    const std::string path = ::testing::TempDir() + "sale-" + std::to_string(::getpid()) + ".zip";
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    for (const ZipEntry& e : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the entries must live until then, as the parameter does.
        zip_source_t* s = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
        const zip_int64_t at = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_RAW);
        EXPECT_GE(at, 0) << e.name;
        // For Unix entries the file mode sits in the upper 16 bits of the external attributes,
        // hence the shift. Without it a link entry would look like a plain file.
        zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(at), 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(e.mode) << 16);
    }
    EXPECT_EQ(zip_close(z), 0);
    std::string bytes = Files::Read(path).value_or("");
    fs::remove(path);
    return bytes;
}

class SaleArchiveTest : public ::testing::Test {
protected:
    SaleArchiveTest() : root(::testing::TempDir() + "sale-archive-" + std::to_string(::getpid()))
    {
        fs::remove_all(root);
        fs::create_directories(root + "/SaleAsset");
    }
    ~SaleArchiveTest() override { fs::remove_all(root); }
    std::string Asset(const std::string& p) const { return root + "/SaleAsset/" + p; }
    // Walks from root, one level above SaleAsset, so that an entry such as ../x would show up if
    // it were written. The walk has no fixed order, so the list is sorted before it is compared.
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(root))
            all.push_back(fs::relative(e.path(), root).string());
        std::sort(all.begin(), all.end());
        return all;
    }
    std::string root;
};

TEST_F(SaleArchiveTest, OnlySafeEntriesInstallAndOnlyTheNewPicturesAreReversed)
{
    const std::string png = "\x89PNG-one", wav = "RIFF-sound";
    const std::string zip = MakeZip({ { "Sale1/", "", S_IFDIR | 0755 }, { "Sale1/M_img_95.png", png }, { "Sale1/ThemeSound.wav", wav },
                                      { "../x", "escape" }, { "/abs", "escape" }, { "Sale1\\..\\y", "escape" }, { "C:/z", "escape" },
                                      { "Sale1/link.png", "/etc/passwd", S_IFLNK | 0777 } });
    const SaleArchiveResult result = InstallSaleArchive(zip, root + "/SaleAsset");
    ASSERT_TRUE(result.installed) << result.error;
    // The five are ../x, /abs, the backslash path, C:/z and the link. The folder entry Sale1/ is
    // not counted as skipped.
    EXPECT_EQ(result.skipped.size(), 5u);
    EXPECT_EQ(Tree(), (std::vector<std::string> { "SaleAsset", "SaleAsset/Sale1", "SaleAsset/Sale1/M_img_95.png", "SaleAsset/Sale1/ThemeSound.wav" }));
    // A picture is stored with its bytes in reverse order, so the expected content is the source
    // read backwards.
    EXPECT_EQ(Files::Read(Asset("Sale1/M_img_95.png")), std::string(png.rbegin(), png.rend()));
    EXPECT_EQ(Files::Read(Asset("Sale1/ThemeSound.wav")), wav) << "the sound stays as extracted";

    // A second sale: Sale1 is left byte for byte.
    ASSERT_TRUE(InstallSaleArchive(MakeZip({ { "Sale2/T_Patti.png", "two" } }), root + "/SaleAsset").installed);
    // Reversing twice would restore the original bytes, so this fails if the second install ran
    // over pictures already in place.
    EXPECT_EQ(Files::Read(Asset("Sale1/M_img_95.png")), std::string(png.rbegin(), png.rend()));
    EXPECT_EQ(Files::Read(Asset("Sale2/T_Patti.png")), "owt");
    // The same sale again replaces its folder whole.
    ASSERT_TRUE(InstallSaleArchive(MakeZip({ { "Sale2/Other.png", "3" } }), root + "/SaleAsset").installed);
    EXPECT_FALSE(fs::exists(Asset("Sale2/T_Patti.png")));
}

TEST_F(SaleArchiveTest, AnArchiveOverABoundCutShortOrWhollyRefusedInstallsNothing)
{
    Files::WriteAtomically(Asset("Sale1/M_img_95.png"), "old");
    // Two entries of 600 bytes make 1200 in all: over the bound of 1000 together, though each fits
    // alone. The other bound allows one entry where there are two.
    const std::string good = MakeZip({ { "Sale3/a.png", std::string(600, 'a') }, { "Sale3/b.png", std::string(600, 'b') } });
    const struct {
        const char* name;
        std::string bytes;
        SaleArchiveLimits limits;
    } cases[] = {
        { "too many entries", good, { 1, 1 << 20 } },
        { "too many bytes", good, { 10, 1000 } },
        { "cut mid-download", good.substr(0, good.size() / 2), {} },
        { "not an archive", "<html>error</html>", {} },
        { "every entry refused", MakeZip({ { "Sale4/", "", S_IFDIR | 0755 }, { "../x", "escape" }, { "Sale4/link.png", "/etc/passwd", S_IFLNK | 0777 } }), {} },
    };
    for (const auto& c : cases) {
        const SaleArchiveResult result = InstallSaleArchive(c.bytes, root + "/SaleAsset", c.limits);
        EXPECT_FALSE(result.installed) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        // The tree must be just as it was before the call, so no half-written Sale3 and no empty
        // Sale4 may remain.
        EXPECT_EQ(Tree(), (std::vector<std::string> { "SaleAsset", "SaleAsset/Sale1", "SaleAsset/Sale1/M_img_95.png" })) << c.name;
    }
    EXPECT_EQ(Files::Read(Asset("Sale1/M_img_95.png")), "old");
}

} // namespace
} // namespace tessivo
