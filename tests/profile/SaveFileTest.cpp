/*
 * Exercises the save file through whole life cycles: a file is put on disk, a UserProfile is
 * constructed over it, and the values in memory, the bytes on disk, the log and the settings are
 * compared. Loading happens in the constructor, so files, settings and log captures must be in
 * place before it. Recoverable values are mended within the record, while a file that cannot be
 * read as a record is moved aside and defaults take over. The other tests make a write or the
 * cipher fail and check that the last good file survives.
 */
#include "ProfileFixture.h"

#include "core/LogCapture.h"
#include "core/SettingKeys.h"

#include "profile/EnUsFormat.h"
#include "profile/NickName.h"
#include "profile/UserProfile.h"

#include <openssl/crypto.h>
#include <openssl/provider.h>
#include <pugixml.hpp>

#include <chrono>

#include <cstdio>
#include <locale>
#include <regex>

namespace tessivo {

using SaveFileTest = ProfileManagerFixture;

namespace {

// Spells the key in the hex form that the openssl option -K takes: '1' becomes "31". The unsigned
// char matters, since a negative char would print more than two digits and be cut off by the
// buffer.
std::string Hex(const std::string& text)
{
    std::string out;
    char buffer[3];
    for (unsigned char c : text) {
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        out += buffer;
    }
    return out;
}

// Total and free coins get the same number so that they agree. Power counts are absent unless
// passed in extra, so they load as their defaults.
std::string PlainSave(int coins, const std::string& extra = {})
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Resources>\n  <Coins>" + std::to_string(coins)
        + "</Coins>\n  <FreeCoin>" + std::to_string(coins) + "</FreeCoin>\n" + extra + "  <UserName>Mira</UserName>\n</Resources>\n";
}

} // namespace

TEST_F(SaveFileTest, FirstStartWritesAFileThatAnIndependentAesDeciphersToTheDefaults)
{
    if (std::system("openssl version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the openssl tool is not installed";
    UserProfile profile;
    EXPECT_EQ(m_settings.Get(setting::DataEncryptorFlag), 1);

    const std::string out = PathOf("deciphered.xml");
    // With -K the key is used as given, with no password or salt, and -a -A reads the Base64 as
    // one long line.
    const std::string command = "openssl enc -d -aes-256-ecb -a -A -K " + Hex(TestKey) + " -in " + PathOf("UserData.xml")
        + " -out " + out + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(out.c_str()));
    auto root = doc.child("Resources");
    ASSERT_TRUE(root);
    EXPECT_EQ(root.child("Coins").text().as_int(), 100);
    EXPECT_EQ(root.child("FreeCoin").text().as_int(), 100);
    // The fallback of -1 tells a missing element from a stored 0.
    EXPECT_EQ(root.child("SpentCoin").text().as_int(-1), 0);
    EXPECT_EQ(root.child("PurchasedCoin").text().as_int(-1), 0);
    EXPECT_EQ(root.child("RotatePowerCount").text().as_int(), 10);
    EXPECT_EQ(root.child("BombPowerCount").text().as_int(), 3);
    EXPECT_EQ(root.child("UserBestScore_Square").text().as_int(-1), 0);
    EXPECT_STREQ(root.child("UserNickName").text().get(), "NA");
    const std::string name = root.child("UserName").text().get();
    // Must be an ASSERT: std::stoi below throws if no digits follow the prefix.
    ASSERT_EQ(name.rfind("Guest", 0), 0u) << name;
    const int number = std::stoi(name.substr(5));
    EXPECT_GE(number, 100000);
    EXPECT_LE(number, 1000000);

    // The catalogue's DefaultOn and DefaultOff items, in catalogue order.
    std::vector<std::string> themes, avatars;
    // A list is stored as one repeated element for each entry, without a wrapper.
    for (auto node : root.children("Themes"))
        themes.push_back(node.text().get());
    for (auto node : root.children("Avatars"))
        avatars.push_back(node.text().get());
    EXPECT_EQ(themes, (std::vector<std::string> { "0", "1" }));
    EXPECT_EQ(avatars, (std::vector<std::string> { "0", "1", "2" }));
}

TEST_F(SaveFileTest, TamperedAndOldSavesLoadSafely)
{
    const std::string unknown = DataEncryptor::Encrypt(PlainSave(260, "  <Gems>5</Gems>\n")).value();
    const std::string enciphered = DataEncryptor::Encrypt(PlainSave(270)).value();
    std::string wrapped = enciphered;
    // Breaks the text into lines of 76 characters. The step is 78 because each inserted line end
    // shifts the rest by two.
    for (std::size_t at = 76; at < wrapped.size(); at += 78)
        wrapped.insert(at, "\r\n");
    // The two truncated rows fail at different stages. Cutting 3 characters breaks the Base64
    // length, so the text is taken as plain and is no XML; 24 characters are valid Base64 but only
    // 18 bytes, not whole cipher blocks. An empty file is simply replaced, with nothing kept
    // aside.
    const struct {
        const char* name;
        std::string bytes;
        int flag;
        int coins;           // after the load
        bool keptAside;      // moved to UserData.xml.corrupt
        bool sameFileAfter;  // the bytes on disk did not change
        int rotatePowers = 10;
        bool folder = false; // a folder named UserData.xml, with bytes in a file inside
    } cases[] = {
        { "plain XML of an earlier version, flag 0", PlainSave(250), 0, 250, false, false },
        { "enciphered, flag 0 (settings wiped)", enciphered, 0, 270, false, true },
        { "hand-edited plain coins, flag 1", PlainSave(99999), 1, 99999, false, false },
        { "unknown element", unknown, 1, 260, false, true },
        { "empty file", "", 1, 100, false, false },
        { "truncated Base64", enciphered.substr(0, enciphered.size() - 3), 1, 100, true, false },
        { "truncated to whole Base64 quads", enciphered.substr(0, 24), 1, 100, true, false },
        { "not XML", "hello, world", 1, 100, true, false },
        { "XML of another kind", "<Settings><Coins>5</Coins></Settings>", 1, 100, true, false },
        { "a number that is not one", PlainSave(1).replace(PlainSave(1).find("1</Coins>"), 1, "x"), 1, 100, false, false },
        { "a trailing newline", enciphered + "\n", 1, 270, false, true },
        { "Base64 wrapped in lines", wrapped, 1, 270, false, true },
        { "negative counts read as zero", PlainSave(-5, "  <RotatePowerCount>-2</RotatePowerCount>\n"), 1, 0, false, false, 0 },
        { "a folder in its place", "inside", 1, 100, true, false, 10, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one folder, so the copy kept by the row before must go, or the check for
        // keptAside would find it.
        std::filesystem::remove_all(PathOf("UserData.xml.corrupt"));
        m_settings.DeleteAll();
        m_settings.Set(setting::DataEncryptorFlag, c.flag);
        // The file left by the row before must go first, as a folder cannot be created over it.
        if (c.folder) {
            std::filesystem::remove(PathOf("UserData.xml"));
            std::filesystem::create_directory(PathOf("UserData.xml"));
            WriteFile("UserData.xml/inside", c.bytes);
        } else {
            WriteFile("UserData.xml", c.bytes);
        }

        LogCapture log;
        UserProfile profile;
        EXPECT_EQ(profile.GetTotalCoin(), c.coins);
        EXPECT_EQ(profile.GetPowerCount(GameDataType::RotatePower), c.rotatePowers);
        EXPECT_EQ(m_settings.Get(setting::DataEncryptorFlag), 1);
        EXPECT_EQ(std::filesystem::exists(PathOf("UserData.xml.corrupt")), c.keptAside);
        if (c.keptAside) {
            // The copy must hold the original bytes, so that nothing the player had is lost.
            EXPECT_EQ(ReadFile(c.folder ? "UserData.xml.corrupt/inside" : "UserData.xml.corrupt"), c.bytes);
            EXPECT_TRUE(log.Contains("kept aside as UserData.xml.corrupt", LogLevel::Error));
        }
        // Only the row with negative counts ends at 0 coins.
        if (c.coins == 0) {
            EXPECT_TRUE(log.Contains("Coins = -5; read as 0", LogLevel::Error));
        }
        if (c.sameFileAfter) {
            EXPECT_EQ(ReadFile("UserData.xml"), c.bytes);
        }
        // Whatever came in, the file now holds one layer of cipher over a readable record.
        ASSERT_TRUE(DataEncryptor::IsBase64(ReadFile("UserData.xml")));
        EXPECT_EQ(SavedRecord()._TotalCoins, c.coins);
    }
}

TEST_F(SaveFileTest, ASaveWithOneBadValueKeepsItsScoresItemsAndName)
{
    // Each row spoils one field. A whole number out of range is clamped: 2147483648 becomes
    // 2147483647 and the large negative becomes 0. Text that is not a plain whole number, such as
    // 1e3, gives the default of 100.
    const struct {
        const char* name;
        std::string field;
        int coins;
        std::string nick = "Mira";
    } cases[] = {
        { "coins past the int range", "<Coins>2147483648</Coins>", 2147483647 },
        { "coins in exponent form", "<Coins>1e3</Coins>", 100 },
        { "coins far below the int range", "<Coins>-99999999999999</Coins>", 0 },
        { "a nickname of millions of characters", "<Coins>640</Coins>", 640, std::string(3'000'000, 'n') },
        { "a nickname of only control characters", "<Coins>640</Coins>", 640, "\x01\x02" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(PathOf("UserData.xml.corrupt"));
        const std::string save = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Resources>" + c.field
            + "<UserBestScore_Hexa>910</UserBestScore_Hexa><UserBestScore_Square>1250</UserBestScore_Square>"
              "<Themes>0</Themes><Themes>3</Themes><Blocks>0</Blocks><Blocks>4</Blocks><Avatars>5</Avatars>"
              "<UserNickName>"
            + c.nick + "</UserNickName></Resources>";
        WriteFile("UserData.xml", DataEncryptor::Encrypt(save).value());

        LogCapture log;
        UserProfile profile;
        const UserProfileData& record = *profile._UserProfileData;
        // One bad value must not condemn the whole file.
        EXPECT_FALSE(std::filesystem::exists(PathOf("UserData.xml.corrupt")));
        EXPECT_EQ(profile.GetTotalCoin(), c.coins);
        EXPECT_EQ(record._UserBestScore_Hexa, 910);
        EXPECT_EQ(record._UserBestScore_Square, 1250);
        EXPECT_EQ(record._EnableTheme, (std::vector<std::string> { "0", "3" }));
        EXPECT_EQ(record._EnableBlock, (std::vector<std::string> { "0", "4" }));
        // The stored list stands as it is; the default avatars are not added to it.
        EXPECT_EQ(record._EnableAvatar, (std::vector<std::string> { "5" }));
        // The long name is cut to the limit, the one of control characters cleans to nothing and
        // falls back to "NA", and "Mira" stays.
        const std::string nick = c.nick.size() > 100 ? std::string(NickName::MaxLength, 'n') : c.nick[0] == '\x01' ? "NA" : c.nick;
        EXPECT_EQ(record._UserNickName, nick);
        EXPECT_TRUE(log.Contains(c.nick == "Mira" ? "record field Coins holds" : "breaks the nickname rule", LogLevel::Error));
        // The mended record is what the next start reads.
        EXPECT_EQ(SavedRecord()._UserNickName, nick);
        EXPECT_EQ(SavedRecord()._UserBestScore_Square, 1250);
    }
}

TEST_F(SaveFileTest, AFailedSaveStaysInMemoryAndTheNextSaveOrARetryWritesItAll)
{
    int told = 0;
    Connections connections;
    // Declared after the counter, so the handler is disconnected before the variable it captures
    // goes away.
    connections.Add(UserProfile::OnSaveFailedEvent, [&] { ++told; });
    {
        UserProfile profile;
        profile.UpdateTotalCoin(600, CoinType::freeCoins, false);
        bool full = true;
        // Returning false makes the save fail just before the rename, when the old file is still
        // in place.
        Files::SetBeforeRenameHook([&](const std::string&) { return !full; });
        LogCapture log;
        profile.UpdateTotalCoin(100, CoinType::freeCoins, false);
        profile.UpdatePowerCount(GameDataType::BombPower, 2);
        // The start gives 100 coins and the saved change 600, so the file stays at 700 while
        // memory goes on to 800.
        EXPECT_EQ(profile.GetTotalCoin(), 800);
        EXPECT_TRUE(profile.SavePending());
        EXPECT_FALSE(profile.RetrySave());
        EXPECT_EQ(told, 1) << "one run of failures is told once";
        EXPECT_EQ(SavedRecord()._TotalCoins, 700);

        full = false;
        EXPECT_TRUE(profile.RetrySave());
        EXPECT_FALSE(profile.SavePending());
        EXPECT_EQ(SavedRecord()._TotalCoins, 800);
        // A successful save ended the first run of failures, so this one is told again. 830 coins
        // stay in memory until the next change writes 850.
        full = true;
        profile.UpdateTotalCoin(30, CoinType::freeCoins, false);
        full = false;
        profile.UpdateTotalCoin(20, CoinType::freeCoins, false); // the next change writes what the last one could not
        EXPECT_FALSE(profile.SavePending());
        EXPECT_EQ(told, 2);
        // The hook refers to a local of this block and must not outlive it.
        Files::SetBeforeRenameHook(nullptr);
    }
    UserProfile restarted;
    EXPECT_EQ(restarted.GetTotalCoin(), 850);
    EXPECT_EQ(restarted.GetPowerCount(GameDataType::BombPower), 5);
}

TEST_F(SaveFileTest, EachUnreadableSaveIsKeptAsideUpToFive)
{
    LogCapture log;
    const char* names[] = { "UserData.xml.corrupt", "UserData.xml.corrupt.2", "UserData.xml.corrupt.3",
                            "UserData.xml.corrupt.4", "UserData.xml.corrupt.5" };
    for (int i = 0; i < 6; ++i) {
        WriteFile("UserData.xml", "damaged " + std::to_string(i));
        // Files written within moments of each other may carry the same time, so the first copy is
        // aged by an hour to make it clearly the oldest.
        if (i == 5) // the oldest copy makes room
            std::filesystem::last_write_time(PathOf(names[0]), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        UserProfile profile;
    }
    // Copies 1 to 4 are untouched; "damaged 0" is the one that gave way to "damaged 5".
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(ReadFile(names[i]), "damaged " + std::to_string(i)) << names[i];
    EXPECT_EQ(ReadFile(names[0]), "damaged 5");
    EXPECT_FALSE(std::filesystem::exists(PathOf("UserData.xml.corrupt.6")));
    EXPECT_TRUE(log.Contains("kept aside as UserData.xml.corrupt.5", LogLevel::Error));
}

TEST_F(SaveFileTest, ASaveThatCannotBeEncipheredLeavesTheOldFile)
{
    UserProfile profile;
    profile.UpdateTotalCoin(5, CoinType::freeCoins, false);
    const std::string before = ReadFile("UserData.xml");
    {
        // A library context with no cipher in it stands for a cipher that fails.
        OSSL_LIB_CTX* broken = OSSL_LIB_CTX_new();
        // A context with no provider loaded would fall back to the default one and have its
        // ciphers; loading "null" prevents that.
        OSSL_PROVIDER* none = OSSL_PROVIDER_load(broken, "null");
        // Returns the former default, which must be put back before the broken context is freed.
        // The switch holds for this thread only, so the save must run on it.
        OSSL_LIB_CTX* normal = OSSL_LIB_CTX_set0_default(broken);
        LogCapture log;
        profile.UpdateTotalCoin(5, CoinType::freeCoins, false);
        // An EXPECT, so that a failure still reaches the lines that restore the context.
        EXPECT_TRUE(log.Contains("cannot encipher", LogLevel::Error));
        OSSL_LIB_CTX_set0_default(normal);
        OSSL_PROVIDER_unload(none);
        OSSL_LIB_CTX_free(broken);
    }
    EXPECT_EQ(ReadFile("UserData.xml"), before) << "never the plain text, never a half save";
    // The file keeps the 105 coins of the last good save, while memory has 110.
    EXPECT_EQ(SavedRecord()._TotalCoins, 105);
    EXPECT_EQ(profile.GetTotalCoin(), 110);
    EXPECT_FALSE(std::filesystem::exists(PathOf("UserData.xml.tmp")));
}

TEST_F(SaveFileTest, APlainSaveIsEncipheredAsItIsAndThenReadsTheSame)
{
    const std::string plain = PlainSave(250, "  <Gems>5</Gems>\n");
    WriteFile("UserData.xml", plain);
    LogCapture log;
    {
        UserProfile first;
        EXPECT_EQ(first.GetTotalCoin(), 250);
        EXPECT_EQ(first._UserProfileData->_UserName, "Mira");
    }
    // The Gems element, unknown to the record, is still there, so the file's own text was
    // enciphered and not a record written anew.
    EXPECT_EQ(Deciphered("UserData.xml"), plain);
    UserProfile second;
    EXPECT_EQ(second.GetTotalCoin(), 250);
}

TEST(EnUsFormatTest, GeneralDateTimeTable)
{
    // Covers the turns of the 12-hour clock: hour 0 is 12 AM and hour 12 is 12 PM. Month, day and
    // hour have no leading zero, minutes and seconds do.
    const struct {
        int year, month, day, hour, minute, second;
        const char* text;
    } cases[] = {
        { 2026, 3, 7, 16, 5, 9, "3/7/2026 4:05:09 PM" },
        { 2026, 12, 31, 0, 0, 0, "12/31/2026 12:00:00 AM" },
        { 2027, 1, 1, 12, 30, 59, "1/1/2027 12:30:59 PM" },
        { 2027, 10, 10, 11, 59, 59, "10/10/2027 11:59:59 AM" },
    };
    for (const auto& c : cases) {
        std::tm t {};
        // std::tm counts years from 1900 and months from 0.
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(EnUsFormat::GeneralDateTime(t), c.text);
    }
    std::tm d {};
    d.tm_year = 2026 - 1900;
    d.tm_mon = 2;
    d.tm_mday = 7;
    EXPECT_EQ(EnUsFormat::IsoDate(d), "2026-03-07");
}

TEST_F(SaveFileTest, DatesAndNumbersAreWrittenTheSameUnderAGermanProcessLocale)
{
    std::locale german;
    try {
        // Throws when the locale is missing, before any global state has changed.
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated on this machine";
    }
    // German groups digits with dots, so a number written through the global locale could come out
    // as 1.234.667.
    const std::locale previous = std::locale::global(german);
    std::setlocale(LC_ALL, "de_DE.UTF-8");

    UserProfile profile;
    profile.UpdateTotalCoin(1234567, CoinType::purchasedCoins, false);
    const std::string plain = Deciphered("UserData.xml");

    // Locales belong to the whole process, so they are put back before the checks and for later
    // tests.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
    // 1234667 is the 100 coins of the start plus 1234567.
    EXPECT_NE(plain.find("<Coins>1234667</Coins>"), std::string::npos) << plain;
    const std::regex general(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))");
    EXPECT_TRUE(std::regex_match(SavedRecord()._LastPlayedTime, general)) << SavedRecord()._LastPlayedTime;
    EXPECT_EQ(m_cloud.updates.back().values[0].fieldValue, "1234567");
}

} // namespace tessivo
