// The shipped language list and text tables: every language has a table with
// every id, and every id the code or a template asks for is in the tables.

#include "core/Files.h"
#include "locale/Locale.h"
#include "locale/TextTable.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace tessivo::test {
namespace {

const std::string kData = TESSIVO_DATA_SOURCE_DIR;

// A list that cannot be read is reported here and comes back empty, so a caller that only loops
// over it would then check nothing; the first test asserts that it has entries.
LocaleData ShippedList()
{
    auto text = Files::Read(kData + "/Locale.xml");
    EXPECT_TRUE(text);
    auto list = LocaleData::Parse(text ? *text : "");
    EXPECT_TRUE(list);
    return list ? *list : LocaleData {};
}

// A plain list of pairs and not a map, because a map would swallow the duplicates the tests look
// for. An empty error means the file was parsed.
struct Table {
    std::vector<std::pair<std::string, std::string>> entries; // every string, duplicates included
    std::string error;
};

// Table files carry the code in upper case, so ZHsi from the list reads strings-ZHSI.xml.
Table ReadTable(const std::string& code)
{
    std::string upper = code;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The cast to unsigned char above matters because toupper is undefined for negative values.
    Table table;
    pugi::xml_document doc;
    const auto parsed = doc.load_file((kData + "/Locales/strings-" + upper + ".xml").c_str());
    if (!parsed) {
        table.error = parsed.description();
        return table;
    }
    // Takes strings at any depth. A nameless one comes through with an empty id, where WalkTable
    // would stop, so the test can report it and go on.
    for (pugi::xpath_node node : doc.select_nodes("//string"))
        table.entries.emplace_back(node.node().attribute("name").value(), ElementText(node.node()));
    return table;
}

// Counts without overlap by stepping three characters on: "Score: ###, best ###" gives 2, and
// "####" gives 1.
int Placeholders(const std::string& text)
{
    int n = 0;
    for (std::size_t at = text.find("###"); at != std::string::npos; at = text.find("###", at + 3))
        ++n;
    return n;
}

// Ids the code passes to the text helpers as literals, and ids templates give their labels.
std::set<std::string> IdsInUse()
{
    const std::filesystem::path source = std::filesystem::path(kData).parent_path();
    // Allows plain arguments before the id, so setTextWithID(label, "txtHello") yields txtHello.
    // An id that is put together at run time, or that follows an argument with brackets or quotes,
    // is not found.
    static const std::regex call(R"re((?:GetTextFromID|GetFormattedTextFromID|setTextWithID|setFormattedTextWithID|setTextWithkey|SetLocaleTextID)\s*\((?:[^;"()]*,\s*)?"([^"]+)")re");
    static const std::regex field(R"re(txtID\s*=\s*"([^"]+)")re");
    std::set<std::string> ids;
    // Group 1 of either pattern is the id without its quotes; the set merges repeated uses.
    auto collect = [&](const std::string& text, const std::regex& pattern) {
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            ids.insert((*it)[1]);
    };
    // The tests folder is not in this list, so invented ids such as txtNope do not count as in
    // use. A new source folder has to be added here before its ids are checked.
    for (const char* folder : { "core", "engine", "platform", "locale", "profile", "gameplay", "online", "tournament", "economy", "ads",
                                "services", "wsa", "shell" }) {
        // The recursive iterator throws on a folder that does not exist.
        if (!std::filesystem::is_directory(source / folder))
            continue;
        for (auto& file : std::filesystem::recursive_directory_iterator(source / folder)) {
            const auto ext = file.path().extension();
            if (ext != ".cpp" && ext != ".h")
                continue;
            if (auto text = Files::Read(file.path().string())) {
                collect(*text, call);
                collect(*text, field);
            }
        }
    }
    for (auto& file : std::filesystem::directory_iterator(kData + "/templates"))
        if (auto text = Files::Read(file.path().string()))
            collect(*text, field);
    // The achievements name their titles and descriptions by id.
    static const std::regex achievementText(R"re(\b(?:title|desc)\s*=\s*"([^"]+)")re");
    // The word boundary in the pattern keeps a longer attribute name that merely ends in title or
    // desc from matching.
    if (auto text = Files::Read(kData + "/DataFiles/AchievementData.xml"))
        collect(*text, achievementText);
    return ids;
}

TEST(TextTablesTest, EveryLanguageHasEveryTextOfTheEnglishTable)
{
    const Table english = ReadTable("EN");
    ASSERT_TRUE(english.error.empty()) << english.error;
    // The map keeps one entry per id, so a smaller size than the list's reveals a duplicate.
    std::map<std::string, std::string> reference(english.entries.begin(), english.entries.end());
    ASSERT_EQ(reference.size(), english.entries.size()) << "an id is given twice in the English table";

    const LocaleData list = ShippedList();
    ASSERT_FALSE(list.LocaleManagerData.empty());
    for (const Locale& locale : list.LocaleManagerData) {
        SCOPED_TRACE(locale.languageName);
        const Table table = ReadTable(locale.languageLocale);
        // An unreadable table ends the whole test, so later languages go unchecked until it can be
        // read; the checks below only record a failure and carry on.
        ASSERT_TRUE(table.error.empty()) << table.error;
        std::map<std::string, std::string> texts;
        for (auto& [id, text] : table.entries) {
            EXPECT_FALSE(id.empty()) << "a string without a name";
            // emplace reports false when the id is already there, which is how a repeat shows.
            EXPECT_TRUE(texts.emplace(id, text).second) << id << " is given twice";
            EXPECT_TRUE(reference.count(id)) << id << " is not in the English table";
        }
        // The loop above finds ids that English lacks, this one ids that the language lacks;
        // together they demand equal sets.
        for (auto& [id, text] : reference) {
            auto it = texts.find(id);
            if (it == texts.end()) {
                ADD_FAILURE() << id << " is missing";
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << id << " is empty (use \"@\" for an empty label)";
            // Values are put in place of ###, so a translation with fewer would lose one and with
            // more would show one too many.
            EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << id << ": " << it->second;
        }
    }
}

TEST(TextTablesTest, EveryIdInUseIsInTheTables)
{
    const Table english = ReadTable("EN");
    std::set<std::string> known;
    for (auto& [id, text] : english.entries)
        known.insert(id);
    for (const std::string& id : IdsInUse())
        EXPECT_TRUE(known.count(id)) << id << " is used but in no table";
}

TEST(TextTablesTest, LanguageListIsWhole)
{
    const LocaleData list = ShippedList();
    std::set<std::string> names, codes;
    // Without the file this parses "{}", and each flag lookup below then fails as an ordinary
    // check instead of throwing.
    auto sprites = nlohmann::json::parse(Files::Read(kData + "/art/sprites.json").value_or("{}"), nullptr, false);
    for (const Locale& locale : list.LocaleManagerData) {
        EXPECT_TRUE(names.insert(locale.languageName).second) << locale.languageName;
        EXPECT_TRUE(codes.insert(locale.languageLocale).second) << locale.languageLocale;
        EXPECT_FALSE(locale.languageTitle.empty()) << locale.languageName;
        EXPECT_TRUE(sprites["sprites"].contains(locale.languageFlag)) << locale.languageName << ": no flag " << locale.languageFlag;
        // The language picker's current flag is the language's own picture.
        EXPECT_TRUE(sprites["sprites"].contains("Flags/flag_" + locale.languageLocale)) << locale.languageName << ": no localised flag";
    }
    // The locale manager falls back to English when a stored language is unknown or has no
    // readable table.
    EXPECT_TRUE(names.count("English"));
}

} // namespace
} // namespace tessivo::test
