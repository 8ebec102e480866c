/*
 * Turns a profile record into XML text and back, first as strings and then as enciphered files. A
 * table of fields, XmlFields(), gives the element names and their order. Reading is lenient about
 * single values, which fall back to a limit or a default, but strict about the document as a
 * whole, which is refused with a reason. Files are replaced by way of a rename, and reading leaves
 * them as they were.
 */
#include "ProfileFixture.h"
#include "core/LogCapture.h"

#include "profile/UserProfileData.h"
#include "profile/XmlToClass.h"

#include <limits>

namespace tessivo {

using XmlToClassTest = ProfileFixture;

TEST_F(XmlToClassTest, WritesTheDeclarationNamespacesIndentAndFieldsInDeclarationOrder)
{
    UserProfileData record;
    // A list of two and an empty name, so that repeated elements and the self-closed form both
    // turn up in the output.
    record._EnableTheme = { "0", "3" };
    record._UserName = "";
    const std::string xml = XmlToClass::classToString(record);

    // rfind with position 0 can match at the very start only, so a result of 0 means that the text
    // begins with this header.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        "<Resources xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
                        "  <Coins>100</Coins>\n"
                        "  <SpentCoin>0</SpentCoin>\n",
                        0),
              0u)
        << xml;
    EXPECT_NE(xml.find("  <Themes>0</Themes>\n  <Themes>3</Themes>\n  <Version>"), std::string::npos) << "lists repeat, unwrapped";
    EXPECT_EQ(xml.find("<Blocks"), std::string::npos) << "an empty list writes nothing";
    EXPECT_NE(xml.find("<UserName />"), std::string::npos);
    EXPECT_NE(xml.find("<ads_personalized_status>true</ads_personalized_status>"), std::string::npos);

    // Follows the field table and requires each element to start after the one before it; a list
    // counts by its first element.
    std::size_t last = 0;
    for (const auto& field : UserProfileData::XmlFields()) {
        // Both lists are empty in this record, and an empty list has no element to find.
        if (std::string(field.name) == "Blocks" || std::string(field.name) == "Avatars")
            continue;
        // The closing bracket is left out of the search so that "<UserName />" is found as well.
        const auto at = xml.find(std::string("<") + field.name);
        ASSERT_NE(at, std::string::npos) << field.name;
        EXPECT_GT(at, last) << field.name << " out of order";
        last = at;
    }
}

TEST_F(XmlToClassTest, ReadingSkipsUnknownElementsDefaultsMissingOnesAndAppendsRepeats)
{
    // One text holds all the cases: unknown elements, one of them nested, a repeated list, a
    // number on a line of its own, a spaced bool, and no rotate count, which must therefore read
    // as 10.
    auto record = XmlToClass::stringToClass<UserProfileData>(
        "<Resources><Coins>42</Coins><Gems>7</Gems><Themes>0</Themes><Themes>3</Themes>"
        "<Unknown><Nested>1</Nested></Unknown><UserName>Ana</UserName>"
        "<BombPowerCount>\n    7\n  </BombPowerCount><GDPR_user> true </GDPR_user></Resources>");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->_TotalCoins, 42);
    EXPECT_EQ(record->_EnableTheme, (std::vector<std::string> { "0", "3" }));
    EXPECT_EQ(record->_UserName, "Ana");
    EXPECT_EQ(record->_RotatePowerCount, 10);
    EXPECT_EQ(record->_BombPowerCount, 7) << "white space around a number is not part of it";
    // The default is false, so this true can only come from the text " true " with its spaces. The
    // next field is absent and keeps its default, true.
    EXPECT_TRUE(record->GDPR_user);
    EXPECT_TRUE(record->ads_personalized_status);
    EXPECT_EQ(record->ConsentTimeStamp, "NA");
}

TEST_F(XmlToClassTest, MalformedRecordsAreRefusedWithALogLine)
{
    // Three ways to fail: a wrong root element, a root that is never closed, and text without any
    // markup.
    const char* cases[] = {
        "<Profile><Coins>1</Coins></Profile>",
        "<Resources><Coins>1</Coins>",
        "not xml at all",
    };
    for (const char* xml : cases) {
        LogCapture log;
        EXPECT_FALSE(XmlToClass::stringToClass<UserProfileData>(xml)) << xml;
        EXPECT_TRUE(log.Contains("record", LogLevel::Error)) << xml;
    }
}

TEST_F(XmlToClassTest, ABadValueCostsOnlyItsOwnFieldWithALogLine)
{
    constexpr int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    // A whole number outside the range of int goes to the nearest limit: 2147483648, one too many,
    // reads as 2147483647. Text that is not a plain whole number, such as "1e3", "+5", "12.5" or
    // nothing, leaves the default of 100.
    const struct {
        const char* coins;
        int read;
    } cases[] = {
        { "2147483648", max }, { "99999999999999999999999", max }, { "-2147483649", min }, { "1e3", 100 },
        { "lots", 100 },       { "1 2", 100 },                     { "0x10", 100 },       { "+5", 100 },
        { "12.5", 100 },       { "", 100 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        LogCapture log;
        // Good fields stand after the bad coins and around the bad bool, so reading has to go on
        // past each failure.
        auto record = XmlToClass::stringToClass<UserProfileData>(std::string("<Resources><Coins>") + c.coins
                                                                 + "</Coins><UserBestScore_Square>480</UserBestScore_Square>"
                                                                   "<GDPR_user>maybe</GDPR_user><Themes>4</Themes></Resources>");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->_TotalCoins, c.read);
        EXPECT_EQ(record->_UserBestScore_Square, 480);
        EXPECT_EQ(record->_EnableTheme, (std::vector<std::string> { "4" }));
        EXPECT_FALSE(record->GDPR_user) << "a bool that is neither keeps its default";
        EXPECT_TRUE(log.Contains("record field GDPR_user holds \"maybe\"", LogLevel::Error));
        // Logged for the clamped numbers as well as for the rejected ones.
        EXPECT_TRUE(log.Contains("record field Coins holds", LogLevel::Error));
    }
}

TEST_F(XmlToClassTest, FilesAreEncipheredOnDiskAndReadingNeverRewritesThem)
{
    UserProfileData record;
    record._TotalCoins = 321;
    ASSERT_TRUE(XmlToClass::ClassToXml(record, "Record", m_dir));
    const std::string stored = ReadFile("Record.xml");
    EXPECT_TRUE(DataEncryptor::IsBase64(stored));
    // Under the cipher the file holds exactly the text of classToString, with nothing added.
    EXPECT_EQ(Deciphered("Record.xml"), XmlToClass::classToString(record));

    auto back = XmlToClass::xmlToClass<UserProfileData>("Record", m_dir);
    ASSERT_TRUE(back.record);
    EXPECT_EQ(back.record->_TotalCoins, 321);
    EXPECT_EQ(ReadFile("Record.xml"), stored);

    // A plain file is read, and stays as it was.
    const std::string plain = "<Resources><Coins>5</Coins></Resources>";
    // Text that is not enciphered is accepted as it is, and reading it does not encipher the file.
    WriteFile("Plain.xml", plain);
    LogCapture log;
    EXPECT_EQ(XmlToClass::xmlToClass<UserProfileData>("Plain", m_dir).record->_TotalCoins, 5);
    EXPECT_EQ(ReadFile("Plain.xml"), plain);
}

TEST_F(XmlToClassTest, ReadFailuresAreToldApart)
{
    WriteFile("Empty.xml", "");
    // Well-formed base64 that the cipher cannot turn back, so the failure comes before any XML is
    // parsed.
    WriteFile("Garbled.xml", DataEncryptor::EncryptBase64(std::string(48, 'z')));
    // Enciphered properly around XML that is cut off, so deciphering works and the parser is what
    // fails.
    WriteFile("Broken.xml", DataEncryptor::Encrypt("<Resources><Coins>").value());
    LogCapture log;
    EXPECT_EQ(XmlToClass::xmlToClass<UserProfileData>("Missing", m_dir).failure, XmlToClass::Failure::Missing);
    EXPECT_EQ(XmlToClass::xmlToClass<UserProfileData>("Empty", m_dir).failure, XmlToClass::Failure::Empty);
    EXPECT_EQ(XmlToClass::xmlToClass<UserProfileData>("Garbled", m_dir).failure, XmlToClass::Failure::Undecipherable);
    EXPECT_EQ(XmlToClass::xmlToClass<UserProfileData>("Broken", m_dir).failure, XmlToClass::Failure::Malformed);
    EXPECT_EQ(ReadFile("Empty.xml"), "");
}

TEST_F(XmlToClassTest, AWriteCutShortLeavesTheOldFileWhole)
{
    UserProfileData record;
    record._TotalCoins = 1;
    ASSERT_TRUE(XmlToClass::ClassToXml(record, "Record", m_dir));
    const std::string before = ReadFile("Record.xml");

    // Returning false stops the save after the new text is written but before it takes the old
    // file's place, much as a crash at that moment would.
    Files::SetBeforeRenameHook([](const std::string&) { return false; });
    record._TotalCoins = 2;
    EXPECT_FALSE(XmlToClass::ClassToXml(record, "Record", m_dir));
    // The hook belongs to Files and not to this test, so leaving it set would make later saves
    // fail too.
    Files::SetBeforeRenameHook(nullptr);

    EXPECT_EQ(ReadFile("Record.xml"), before);
    EXPECT_EQ(XmlToClass::xmlToClass<UserProfileData>("Record", m_dir).record->_TotalCoins, 1);
}

} // namespace tessivo
