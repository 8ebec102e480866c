/*
 * Drives the locale manager through the fixture's seven-language list and the table files it
 * writes into a temporary folder. A test first sets the device language and stored settings it
 * needs, then calls Make, then usually Settle, because tables load over several frames and nothing
 * can be read before they are in place. Results show in three places: the events filled by the
 * fixture's listener, the texts the manager returns and the settings it stores. Starting the
 * manager also announces languages, so tests about later switches clear events after the first
 * Settle.
 */
#include "LocaleFixture.h"

#include "core/LogCapture.h"
#include "core/SettingKeys.h"
#include "engine/ui/Sprites.h"

namespace tessivo::test {
namespace {

using LocaleManagerTest = LocaleFixture;

TEST_F(LocaleManagerTest, FirstLaunchTakesTheDeviceLanguageOnceAndKeepsIt)
{
    services.systemLanguage = "German";
    Make();
    Settle();
    // A first launch announces two languages: English is in place before the device's German
    // replaces it.
    EXPECT_EQ(events, (std::vector<std::string> { "English", "German" }));
    EXPECT_EQ(manager->currentLocale.languageLocale, "DE");
    EXPECT_EQ(manager->GetTextFromID("txtHello"), "Hallo");
    EXPECT_EQ(settings.Get(setting::CurrentLanguage), "German");
    // With 1 stored here, the second launch below goes by the stored language and no longer by the
    // device's.
    EXPECT_EQ(settings.Get(setting::DefaultLanguage), 1);

    // The next launch, on a device now set to French, loads the stored language only.
    manager->Owner().Destroy();
    // The frame lets the destroyed manager go before the next is made, as a second manager does
    // not replace a living one.
    scene.Frame(1.0 / 60);
    events.clear();
    services.systemLanguage = "French";
    Make();
    Settle();
    EXPECT_EQ(events, (std::vector<std::string> { "German" }));
    EXPECT_EQ(manager->GetTextFromID("txtHello"), "Hallo");
}

TEST_F(LocaleManagerTest, DeviceLanguageToCode)
{
    // name is set as the system language and deviceAnswer as the code the device gives if asked;
    // code is the expected result, spelt as in the list, so simplified Chinese gives ZHsi although
    // its table file is strings-ZHSI.xml.
    struct Case {
        const char* name;
        const char* deviceAnswer;
        const char* code;
    } cases[] = {
        { "German", "", "DE" },
        { "ChineseSimplified", "", "ZHsi" },
        { "Chinese", "", "EN" },              // "Chinese" alone matches no row
        { "Greek", "", "EN" },                // in the table, not on this list
        { "Arabic", "", "AR" },
        { "Hindi", "", "HIN" },
        { "Hebrew", "he", "EN" },             // named, not in the table: the device is not asked
        { "Finnish", "fi", "FI" },            // asked, and upper-cased
        { "Unknown", "", "EN" },              // asked, no answer
        { "SerboCroatian", "sr", "EN" },      // asked, not on the list
        { "French", "", "FR" },               // chosen though not offered in the picker
    };
    // No Settle is needed: the answer comes from the language list and the services, which are
    // read anew at each call, so one manager serves all the cases.
    Make();
    for (const Case& c : cases) {
        services.systemLanguage = c.name;
        services.deviceSelectedLanguage = c.deviceAnswer;
        EXPECT_EQ(manager->getSystemLanguage(), c.code) << c.name;
    }
}

TEST_F(LocaleManagerTest, TableLookupsAndFormatting)
{
    Make();
    Settle();
    EXPECT_EQ(manager->GetTextFromID(""), "");
    EXPECT_EQ(manager->GetTextFromID("txtNope"), "");
    const TextFormation score("###", "12");
    EXPECT_EQ(manager->GetFormattedTextFromID("txtScore", score), "Score: 12, best 12");
    // The second formation works on the output of the first: "best 12" exists only after both ###
    // have become 12, so the order of the two matters.
    const TextFormation best("best 12", "no best yet");
    EXPECT_EQ(manager->GetFormattedTextFromID("txtScore", score, &best), "Score: 12, no best yet");
    EXPECT_EQ(manager->GetFormattedTextFromID("txtNope", score), "");
    EXPECT_EQ(manager->GetIDFromText("Hello"), "txtHello");
    EXPECT_EQ(manager->GetIDFromText(""), "");
}

TEST_F(LocaleManagerTest, RequestsQueueAndTheLastOneWins)
{
    Make();
    Settle();
    events.clear();
    manager->ChangeLocale("English"); // the current language: nothing to do
    Settle();
    EXPECT_TRUE(events.empty());

    // The four requests are made with no frame between them, so German is still loading when the
    // others arrive.
    manager->ChangeLocale("German");
    manager->ChangeLocale("ChineseSimplified"); // held while German loads
    manager->ChangeLocale("French");            // replaces the held request
    // An unknown name is dropped and leaves the held French in its slot.
    manager->ChangeLocale("Klingon");           // not a language of the list
    Settle();
    EXPECT_EQ(events, (std::vector<std::string> { "German", "French" }));
    EXPECT_EQ(manager->GetTextFromID("txtHello"), "Bonjour");
    EXPECT_EQ(settings.Get(setting::CurrentLanguage), "French");
}

TEST_F(LocaleManagerTest, AFailedTableKeepsTheLanguageAndCanBeRetried)
{
    services.systemLanguage = "German";
    Make();
    Settle();
    events.clear();
    LogCapture log;
    // Language, setting and texts change only once the new table has been read, so a failed load
    // leaves German in all three.
    manager->ChangeLocale("Finnish"); // listed, but has no table
    Settle();
    EXPECT_TRUE(log.Contains("strings-FI", LogLevel::Error));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(manager->currentLocale.languageName, "German");
    EXPECT_EQ(settings.Get(setting::CurrentLanguage), "German");
    EXPECT_EQ(manager->GetTextFromID("txtHello"), "Hallo");

    // The closing tag lacks its last bracket, so the file exists but does not parse.
    WriteTable("FI", "<string name=\"txtHello\">Hei</string");
    manager->ChangeLocale("Finnish"); // retried: now malformed
    Settle();
    EXPECT_EQ(manager->GetTextFromID("txtHello"), "Hallo");

    WriteTable("FI", R"(<string name="txtHello">Hei</string>)");
    manager->ChangeLocale("Finnish");
    Settle();
    EXPECT_EQ(events, (std::vector<std::string> { "Finnish" }));
    EXPECT_EQ(manager->GetTextFromID("txtHello"), "Hei");
}

TEST_F(LocaleManagerTest, StartFallsBackToEnglish)
{
    LogCapture log;
    // The 1 makes this a later launch; without it the start would take the device language and
    // never look at "Elvish".
    settings.Set(setting::DefaultLanguage, 1);
    settings.Set(setting::CurrentLanguage, "Elvish"); // not on the list
    Make();
    Settle();
    EXPECT_EQ(manager->currentLocale.languageName, "English");
    EXPECT_EQ(manager->GetTextFromID("txtHello"), "Hello");

    // A stored language whose table cannot be read, with nothing to go back to.
    manager->Owner().Destroy();
    scene.Frame(1.0 / 60);
    settings.Set(setting::CurrentLanguage, "Finnish");
    Make();
    Settle();
    EXPECT_EQ(manager->currentLocale.languageName, "English");
    // The setting is rewritten too, so the next launch does not ask for the Finnish table again.
    EXPECT_EQ(settings.Get(setting::CurrentLanguage), "English");
    EXPECT_EQ(manager->GetTextFromID("txtHello"), "Hello");
}

TEST_F(LocaleManagerTest, TableCutShortByANamelessEntryStillSwitchesScreens)
{
    // The second entry has no name, so reading ends there: txtHello, before it, is kept and
    // txtScore, after it, is lost.
    WriteTable("DE", R"(<string name="txtHello">Hallo</string><string>lost</string><string name="txtScore">late</string>)");
    Make();
    Settle();
    events.clear();
    LogCapture log;
    manager->ChangeLocale("German");
    Settle();
    // A table cut short still counts as loaded: the switch is announced and the error is only
    // logged.
    EXPECT_EQ(events, (std::vector<std::string> { "German" }));
    EXPECT_EQ(manager->GetTextFromID("txtHello"), "Hallo");
    EXPECT_EQ(manager->GetTextFromID("txtScore"), "");
    EXPECT_TRUE(log.Contains("stops early", LogLevel::Error));
}

TEST_F(LocaleManagerTest, OneManagerAndLocalisedSpriteNames)
{
    Make();
    LocaleManager* first = manager;
    // Added directly and not through Make, which would point the fixture's manager at the second
    // one.
    scene.CreateObject("Second")->AddComponent<LocaleManager>();
    scene.Frame(1.0 / 60);
    EXPECT_EQ(LocaleManager::Instance(), first);

    Sprites::Register({ .name = "Buttons/play_ZHsi" });
    first->ChangeLocale("ChineseSimplified");
    manager = first;
    Settle();
    // The name is built from folder, id and code, with the code as in the list and not upper-cased
    // as for table files; a name that is not registered gives an empty string.
    EXPECT_EQ(first->GetSpriteFromID("Buttons", "play"), "Buttons/play_ZHsi"); // the code as written
    EXPECT_EQ(first->GetSpriteFromID("Buttons", "quit"), "");
}

} // namespace
} // namespace tessivo::test
