/*
 * Checks the save cipher from the outside: fixed texts must give fixed Base64, and damaged or
 * foreign input must give a defined result with no exception. Decrypt has three outcomes here:
 * deciphered text, the input unchanged when it is not Base64, or nullopt when it is Base64 that
 * does not decipher. The key is looked up again at each call, so tests change it through m_config
 * or the environment in mid-test.
 */
#include "ProfileFixture.h"
#include "core/LogCapture.h"

#include "profile/DataEncryptor.h"

namespace tessivo {

using DataEncryptorTest = ProfileFixture;

TEST_F(DataEncryptorTest, KnownAnswersUnderTheTestKey)
{
    // Pinned with an independent AES implementation under the test key.
    const struct {
        std::string plain;
        std::string cipher;
    } cases[] = {
        { "hello", "cB5p/IVz8XOfNPbEHwCjWg==" },
        { "", "QZirQIFIfCE6HIK8QErXyA==" }, // one whole block of padding
        { "0123456789abcdef", "BY1wZOT9JPljcE5qNjw9cUGYq0CBSHwhOhyCvEBK18g=" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(DataEncryptor::Encrypt(c.plain), c.cipher);
        EXPECT_EQ(DataEncryptor::Decrypt(c.cipher), c.plain);
    }
}

TEST_F(DataEncryptorTest, NonAsciiTextRoundTripsAndEnciphersTheSameEveryTime)
{
    const std::string text = "Grüße aus Köln — 東京 — Москва 🎲";
    const std::string once = DataEncryptor::Encrypt(text).value();
    EXPECT_EQ(once, DataEncryptor::Encrypt(text));
    // The text is 50 bytes. Padding always adds 1 to 16 bytes, so 50 / 16 + 1 = 4 blocks or 64
    // bytes, and Base64 makes 4 * 22 = 88 characters of them.
    EXPECT_EQ(once.size(), 4 * ((16 * (text.size() / 16 + 1) + 2) / 3));
    EXPECT_EQ(DataEncryptor::Decrypt(once), text);
}

TEST_F(DataEncryptorTest, TextThatIsNotBase64ComesBackUnchangedWithALogLine)
{
    LogCapture log;
    const std::string xml = "<?xml version=\"1.0\"?><Resources><Coins>5</Coins></Resources>";
    EXPECT_EQ(DataEncryptor::Decrypt(xml), xml);
    EXPECT_TRUE(log.Contains("not Base64", LogLevel::Error));
}

TEST_F(DataEncryptorTest, Base64IsStrictButForWhiteSpace)
{
    // The length rule applies after white space is dropped: "QUJD\n" has five characters but
    // passes, and " \n" counts as the empty text.
    const struct {
        const char* text;
        bool base64;
    } cases[] = {
        { "", true }, { "QQ==", true }, { "QUI=", true }, { "QUJD", true }, { "ab+/", true },
        { "QQ=", false },     // length not a multiple of 4
        { "Q===", false },    // three pads
        { "QQ==QUJD", false }, // padding in the middle
        { "QU=D", false },
        { "QUJD\n", true },   // white space is left out, as standard decoders do
        { "QU JD\r\nab+/\t", true },
        { " \n", true },
        { "QUJ\v", false },   // but no other control character
        { "QUJ-", false },    // URL-safe alphabet is not ours
        { "QUJ_", false },
        { "====", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataEncryptor::IsBase64(c.text), c.base64) << '"' << c.text << '"';
}

TEST_F(DataEncryptorTest, TruncatedOrWronglyKeyedCipherTextIsAnErrorNotACrash)
{
    LogCapture log;
    // Eight characters of this decode to 6 bytes, less than one 16-byte block.
    const std::string cipher = DataEncryptor::Encrypt("a save file of some length, several blocks long").value();
    // Still Base64, but not whole blocks.
    EXPECT_EQ(DataEncryptor::Decrypt(cipher.substr(0, 8)), std::nullopt);
    // Whole blocks, last one missing: the padding no longer checks out.
    EXPECT_EQ(DataEncryptor::Decrypt(DataEncryptor::EncryptBase64(std::string(32, 'x'))), std::nullopt);
    m_config.Set(DataEncryptor::ConfigKey, "99999999999999999999999999999999");
    EXPECT_EQ(DataEncryptor::Decrypt(cipher), std::nullopt);
    EXPECT_TRUE(log.Contains("does not decipher", LogLevel::Error));
}

// A slash in a folder name would split the path, so it becomes '#'; the rest matches the known
// answer for "hello".
TEST_F(DataEncryptorTest, FolderNamesNeverHoldASlash)
{
    EXPECT_EQ(DataEncryptor::GetEncryptedString("hello"), "cB5p#IVz8XOfNPbEHwCjWg==");
}

TEST_F(DataEncryptorTest, KeyComesFromTheEnvironmentThenTheSettingsThenTheDevelopmentDefault)
{
    EXPECT_EQ(DataEncryptor::KeyText(), TestKey);
    ::setenv("TESSIVO_DATA_KEY", "11112222333344445555666677778888", 1);
    EXPECT_EQ(DataEncryptor::KeyText(), "11112222333344445555666677778888");
    EXPECT_NE(DataEncryptor::Encrypt("hello"), "cB5p/IVz8XOfNPbEHwCjWg==");
    ::unsetenv("TESSIVO_DATA_KEY");

    // The environment variable must be gone by now, because it would win over the setting tested
    // here.
    LogCapture log;
    m_config.Set(DataEncryptor::ConfigKey, "not-a-key");
    EXPECT_EQ(DataEncryptor::KeyText(), DataEncryptor::DevelopmentKey);
    EXPECT_TRUE(log.Contains("must be 32 decimal digits", LogLevel::Error));
    EXPECT_FALSE(log.Contains("not-a-key")); // the value itself is never logged

    // Declared before the scope, so it outlives its registration. The scope puts it in front of
    // the fixture's Config, which still holds a bad key.
    Config empty;
    Locator::Scope withEmpty;
    withEmpty.Provide<Config>(empty);
    EXPECT_EQ(DataEncryptor::KeyText(), DataEncryptor::DevelopmentKey);
}

TEST_F(DataEncryptorTest, PlainBase64RoundTripsWithoutTheCipher)
{
    EXPECT_EQ(DataEncryptor::EncryptBase64("hello"), "aGVsbG8=");
    EXPECT_EQ(DataEncryptor::DecryptBase64("aGVsbG8="), "hello");
    LogCapture log;
    // Text that is not Base64 passes through here too.
    EXPECT_EQ(DataEncryptor::DecryptBase64("<plain>"), "<plain>");
}

} // namespace tessivo
