/*
 * Saves small documents to the private folder, plain or enciphered, and reads them back through
 * XMLParser. A location picks between the private folder and the read-only application resources,
 * and the folder argument "None" stands for no subfolder. Failures come back as null or false
 * instead of exceptions, so the tests check the result and, where it matters, that the file on
 * disk is unchanged.
 */
#include "ProfileFixture.h"
#include "core/LogCapture.h"

#include "profile/XMLParser.h"

namespace tessivo {

using XMLParserTest = ProfileFixture;
using Location = XMLParser::FileLocation;

namespace {
// The second id holds a letter outside ASCII, which takes two bytes in UTF-8, so a round trip also
// shows that such text survives the cipher.
pugi::xml_document Sample()
{
    pugi::xml_document doc;
    auto root = doc.append_child("Achievements");
    root.append_child("Achievement").append_attribute("id") = "3";
    root.append_child("Achievement").append_attribute("id") = "Zürich";
    return doc;
}
} // namespace

TEST_F(XMLParserTest, SavedDocumentsParseBackWithAndWithoutTheCipher)
{
    for (bool encrypted : { true, false }) {
        SCOPED_TRACE(encrypted);
        ASSERT_TRUE(XMLParser::SaveXML(Sample(), "Doc.xml", encrypted));
        // The file must be base64 exactly when the cipher was asked for, so this checks both
        // passes of the loop.
        EXPECT_EQ(DataEncryptor::IsBase64(ReadFile("Doc.xml")), encrypted);
        EXPECT_EQ(ReadFile("Doc.xml").find("<?xml"), std::string::npos);
        auto doc = XMLParser::ParseXML("Doc.xml", Location::PersistantResource, encrypted, "None");
        ASSERT_TRUE(doc);
        // The documents are compared as text, since pugixml documents have no comparison of their
        // contents.
        EXPECT_EQ(XMLParser::DocumentText(*doc), XMLParser::DocumentText(Sample()));
    }
}

TEST_F(XMLParserTest, UnreadableDocumentsGiveNullAndTheFileIsLeftAlone)
{
    LogCapture log;
    EXPECT_FALSE(XMLParser::ParseXML("Missing.xml", Location::PersistantResource, true, "None"));

    WriteFile("Malformed.xml", "<a><b></a>");
    EXPECT_FALSE(XMLParser::ParseXML("Malformed.xml", Location::PersistantResource, false, "None"));
    // Base64 in form, but it does not decipher to a document, so the parse has to fail after the
    // format check has passed.
    WriteFile("WrongKey.xml", DataEncryptor::EncryptBase64(std::string(32, 'q')));
    EXPECT_FALSE(XMLParser::ParseXML("WrongKey.xml", Location::PersistantResource, true, "None"));

    // Plain text still reads when a cipher was expected, and is not rewritten.
    WriteFile("Plain.xml", "<root><x/></root>");
    EXPECT_TRUE(XMLParser::ParseXML("Plain.xml", Location::PersistantResource, true, "None"));
    EXPECT_EQ(ReadFile("Plain.xml"), "<root><x/></root>");
}

TEST_F(XMLParserTest, ResourcesAreAlwaysSaidToExistAndMissingOnesParseToNull)
{
    // A true answer proves nothing for a resource; callers must test the parsed document for null.
    EXPECT_TRUE(XMLParser::FileExists("DataFiles/NoSuchThing", Location::ApplicationResource));
    LogCapture log;
    EXPECT_FALSE(XMLParser::ParseXML("DataFiles/NoSuchThing", Location::ApplicationResource, false, "None"));
    auto catalogue = XMLParser::ParseXML("catalogue/CustomiseData", Location::ApplicationResource, false, "None");
    ASSERT_TRUE(catalogue);
    EXPECT_STREQ(catalogue->document_element().name(), "CustomiseData");
}

TEST_F(XMLParserTest, FilesInEncipheredFoldersAreFoundAndDeleted)
{
    ASSERT_TRUE(XMLParser::SaveXMLToPath(Sample(), "Level.xml", "CommonLevels", true));
    // The folder's name on disk is enciphered too. The same name must give the same result each
    // time, or a saved file could not be found again.
    const std::string folder = DataEncryptor::GetEncryptedString("CommonLevels");
    EXPECT_TRUE(Files::Exists(PathOf(folder + "/Level.xml")));
    EXPECT_TRUE(XMLParser::DirectoryExists("CommonLevels"));
    EXPECT_TRUE(XMLParser::FileExistsInDirectory("Level.xml", "CommonLevels", true));
    // With false the folder name is taken as it stands, so the enciphered name leads to the same
    // file as the plain name with true.
    EXPECT_TRUE(XMLParser::FileExistsInDirectory("Level.xml", folder, false));
    EXPECT_TRUE(XMLParser::ParseXML("Level.xml", Location::PersistantResource, true, "CommonLevels"));

    XMLParser::DeleteFile("Level.xml", "CommonLevels");
    EXPECT_FALSE(XMLParser::FileExistsInDirectory("Level.xml", "CommonLevels", true));
    XMLParser::DeleteDirectory("CommonLevels");
    EXPECT_FALSE(XMLParser::DirectoryExists("CommonLevels"));
}

TEST_F(XMLParserTest, FileNamesThatClimbOutOfThePrivateFolderAreRefused)
{
    const std::string sibling = std::filesystem::path(m_dir).filename().string() + "-outside.xml";
    const std::string outside = std::filesystem::path(m_dir).parent_path().string() + "/" + sibling;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // checks begin.
    std::ofstream(outside) << "<root/>";
    LogCapture log;
    // The second name starts inside the folder and climbs out later: "sub/../../x" comes to
    // "../x". A check of the first characters alone would let it through.
    for (const std::string& name : { "../" + sibling, "sub/../../" + sibling }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(XMLParser::FileExists(name, Location::PersistantResource));
        EXPECT_FALSE(XMLParser::ParseXML(name, Location::PersistantResource, false, "None"));
        EXPECT_FALSE(XMLParser::SaveXML(Sample(), name, false));
        // One more step up is needed here, because the path starts inside CommonLevels.
        EXPECT_FALSE(XMLParser::SaveXMLToPath(Sample(), "../../" + sibling, "CommonLevels", false));
        EXPECT_FALSE(XMLParser::FileExistsInDirectory(sibling, "..", false));
        XMLParser::DeleteFile("../../" + sibling, "CommonLevels");
    }
    // The original text is still there, so none of the saves and deletes above reached the file.
    EXPECT_EQ(Files::Read(outside), "<root/>");
    EXPECT_TRUE(log.Contains("leaves the private data folder", LogLevel::Error));
    // The file lies outside the test's own folder, so the test removes it itself.
    std::filesystem::remove(outside);

    // Dots inside a name are only dots.
    EXPECT_TRUE(XMLParser::SaveXML(Sample(), "a..b.xml", false));
    EXPECT_TRUE(XMLParser::FileExists("a..b.xml", Location::PersistantResource));
}

} // namespace tessivo
