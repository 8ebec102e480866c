/*
 * Keeps the current language for scene text meshes and answers lookups from its XML table. init
 * creates the manager object; Awake registers it with the Locator and calls ChangeLocale with the
 * stored language. ChangeLocale stores the choice, loads and parses the table and then raises the
 * event, at which enabled LocaleText_Orbrin components read their text, scale and factor back
 * through this class. The static setters look up the object's LocaleText_Orbrin and forward to it.
 */
#include "locale/mesh/LocaleManager_Orbrin.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/TaskPool.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "locale/TextTable.h"
#include "locale/mesh/LocaleText_Orbrin.h"

#include <cctype>
#include <charconv>
#include <pugixml.hpp>
#include <sstream>

namespace tessivo {

namespace {
// Indexed by Locales, so the order must match the enum entry for entry; a new language needs its
// code at the same position.
constexpr const char* kCodes[] = { "EN", "DA", "NL", "FI", "FR", "DE", "IT", "JA", "KO", "NO", "PT", "RU", "ZHsi", "ZHtr", "ES",
    "SV", "AR", "CS", "TH", "IN", "VI", "HU", "RO", "SK", "PL", "EL", "TR", "HE", "MS" };

LocaleText_Orbrin* TextOf(GameObject* obj) { return obj ? obj->GetComponent<LocaleText_Orbrin>() : nullptr; }
LocaleText_Orbrin* TextOf(TextMesh* mesh) { return mesh ? mesh->Owner().GetComponent<LocaleText_Orbrin>() : nullptr; }
} // namespace

const char* LocaleManager_Orbrin::CodeOf(Locales locale) { return kCodes[locale]; }

int LocaleManager_Orbrin::LocaleTextScale(Locales locale)
{
    // A base size of 40 becomes 36 at 90 percent and 32 at 80. A language added to the enum gets
    // 80 unless it is listed here.
    switch (locale) {
    case EN: case NO: case ZHtr: case TH: case HE:
        return 100;
    case DA: case NL: case FR: case KO: case PT: case ZHsi: case SV: case AR: case IN: case RO:
        return 90;
    default:
        return 80;
    }
}

LocaleManager_Orbrin* LocaleManager_Orbrin::instance() { return Locator::Find<LocaleManager_Orbrin>(); }

void LocaleManager_Orbrin::init()
{
    if (isInitialized)
        return;
    Scene* scene = Locator::Find<Scene>();
    // Without a scene the flag stays false, so a later init tries again.
    if (!scene)
        return;
    scene->CreateObject("LocaleManager")->AddComponent<LocaleManager_Orbrin>();
    isInitialized = true;
}

void LocaleManager_Orbrin::Awake()
{
    // Registered before ChangeLocale below, because its listeners find the manager through
    // instance().
    Locator::Provide<LocaleManager_Orbrin>(this);
    Settings& settings = Locator::Get<Settings>();
    // The first launch stores the system language, which is then read back below like any other
    // stored choice.
    if (settings.Get(setting::LaunchCount) == 0) {
        settings.Set(setting::LastSelectedLanguage, getSystemLanguage());
        settings.Set(setting::LaunchCount, 1);
    }
    const int stored = settings.Get(setting::LastSelectedLanguage);
    // The setting is a plain int: -1 or 29 lies outside the 29 languages and falls back to EN
    // instead of indexing outside kCodes.
    ChangeLocale(stored >= 0 && stored < kLanguageCount ? static_cast<Locales>(stored) : EN);
    totalLanguage = kLanguageCount;
}

void LocaleManager_Orbrin::OnDestroy() { Locator::Withdraw<LocaleManager_Orbrin>(this); }

void LocaleManager_Orbrin::ChangeLocale(Locales locale)
{
    Locator::Get<Settings>().Set(setting::LastSelectedLanguage, locale);
    currentLocale = locale;
    currentLocaleScale = LocaleTextScale(locale);
    std::string code = kCodes[locale];
    // ZHsi gives "ZHSI", so the table is "Locales/Strings-ZHSI". The cast to unsigned char is
    // needed because toupper is undefined for most negative values.
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string name = "Locales/Strings-" + code;
    auto text = Locator::Get<Resources>().LoadText(name);
    // get() waits for the task, so the new table is in place before a listener asks for a text. A
    // missing resource gives an empty document, not a null one, and lookups then find nothing.
    xDocLocale = Locator::Get<TaskPool>()
                     .Run([text]() {
                         auto doc = std::make_shared<pugi::xml_document>();
                         if (text)
                             doc->load_buffer(text->data(), text->size());
                         return doc;
                     })
                     .get();
    if (!text)
        Log::Warning("locale: no text-mesh table ", name);
    // Raised last, once locale, scale and table belong to the same language.
    if (s_localeChanged.HasListeners())
        s_localeChanged.Invoke(locale);
}

// MS is 28, so (28 + 1) % 29 wraps round to EN.
void LocaleManager_Orbrin::ChangeToNextLocale() { ChangeLocale(static_cast<Locales>((currentLocale + 1) % kLanguageCount)); }

int LocaleManager_Orbrin::getSystemLanguage() const
{
    static const struct {
        const char* contained;
        Locales locale;
    } names[] = { { "Czech", CS }, { "Danish", DA }, { "German", DE }, { "Greek", EL }, { "English", EN }, { "Spanish", ES },
        { "Finnish", FI }, { "French", FR }, { "Hungarian", HU }, { "Indonesian", IN }, { "Italian", IT }, { "Japanese", JA },
        { "Korean", KO }, { "Dutch", NL }, { "Norwegian", NO }, { "Polish", PL }, { "Portuguese", PT }, { "Romanian", RO },
        { "Russian", RU }, { "Slovak", SK }, { "Swedish", SV }, { "Turkish", TR }, { "Vietnamese", VI },
        { "ChineseSimplified", ZHsi }, { "ChineseTraditional", ZHtr } };
    const std::string name = Locator::Get<AppServices>().SystemLanguage();
    // The first row whose name is contained in the system's name wins. A name with no row, such as
    // plain "Chinese", gives EN.
    for (const auto& n : names)
        if (name.find(n.contained) != std::string::npos)
            return n.locale;
    return EN;
}

pugi::xml_node LocaleManager_Orbrin::Element(const std::string& id) const
{
    if (!xDocLocale || id.empty())
        return {};
    // Searches the document anew at each call. Comparing in C++ keeps the id out of the XPath,
    // where a quote in it would break the expression.
    for (pugi::xpath_node node : xDocLocale->select_nodes("//string"))
        if (id == node.node().attribute("name").value())
            return node.node();
    return {};
}

std::optional<std::string> LocaleManager_Orbrin::GetLocaleString(const std::string& _txtID) const
{
    const pugi::xml_node element = Element(_txtID);
    std::string text = element ? ElementText(element) : std::string {};
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<float> LocaleManager_Orbrin::GetScaleFactor(const std::string& _txtID) const
{
    if (!GetLocaleString(_txtID))
        return std::nullopt;
    // "en-US" numbers; a text without a factor keeps its size.
    const std::string factor = Element(_txtID).attribute("ScaleFactor").value();
    // from_chars takes a point as the decimal sign whatever the system locale. "1.2" gives 1.2; an
    // absent or unreadable attribute gives 1.
    float value = 1;
    if (std::from_chars(factor.data(), factor.data() + factor.size(), value).ec != std::errc())
        value = 1;
    return value;
}

void LocaleManager_Orbrin::WrapText(GameObject* obj, float _textWrapSize, bool OverWriteCurrentWrapValue)
{
    if (auto* text = TextOf(obj))
        text->WrapText(_textWrapSize, OverWriteCurrentWrapValue);
}

void LocaleManager_Orbrin::WrapText(TextMesh* obj, float _textWrapSize, bool OverWriteCurrentWrapValue)
{
    if (auto* text = TextOf(obj))
        text->WrapText(_textWrapSize, OverWriteCurrentWrapValue);
}

void LocaleManager_Orbrin::SetLocaleTextID(GameObject* obj, const std::string& _txtID)
{
    // The 0 also replaces the stored TextWrapWidth when the id has a text, so a WrapText that sets
    // a width has to come after this call.
    if (auto* text = TextOf(obj))
        text->SetLocaleTextID(_txtID, 0);
}

void LocaleManager_Orbrin::SetLocaleTextID(TextMesh* obj, const std::string& _txtID)
{
    if (auto* text = TextOf(obj))
        text->SetLocaleTextID(_txtID, 0);
}

void LocaleManager_Orbrin::SetLocaleFormattedTextID(GameObject* obj, const std::string& _txtID, const std::string& _replaceKey,
                                                    const std::string& _replaceValue)
{
    if (auto* text = TextOf(obj))
        text->SetLocaleFormattedTextID(_txtID, _replaceKey, _replaceValue, 0);
}

void LocaleManager_Orbrin::SetLocaleFormattedTextID(GameObject* obj, const std::string& _txtID,
                                                    const std::vector<TextFormation_Orbrin>& _textformation)
{
    if (auto* text = TextOf(obj))
        text->SetLocaleFormattedTextID(_txtID, _textformation, 0);
}

void LocaleManager_Orbrin::SetLocaleString(GameObject* obj, const std::string& _localeString)
{
    if (auto* text = TextOf(obj))
        text->SetLocaleString(_localeString, "", 0);
}

void LocaleManager_Orbrin::SetLocaleFormattedString(GameObject* obj, const std::string& _localeString, const std::string& _replaceKey,
                                                    const std::string& _replaceValue)
{
    if (auto* text = TextOf(obj))
        text->SetLocaleFormattedString(_localeString, _replaceKey, _replaceValue, "", 0);
}

void LocaleManager_Orbrin::SetLocaleFormattedString(GameObject* obj, const std::string& _localeString,
                                                    const std::vector<TextFormation_Orbrin>& _textformation)
{
    if (auto* text = TextOf(obj))
        text->SetLocaleFormattedString(_localeString, _textformation, "", 0);
}

std::string LocaleManager_Orbrin::WrapBySpace(const std::string& comparingText, int placeToBreakLine)
{
    std::vector<std::string> words;
    std::istringstream in(comparingText);
    for (std::string word; in >> word;)
        words.push_back(word);
    // One word or none comes back untouched, with its own blanks; otherwise each run of white
    // space shrinks to one separator.
    if (words.size() <= 1)
        return comparingText;
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // i counts from 0: "one two three" with 2 gives "one two", a line break, then "three". A
        // place of 0 or below, or past the last word, adds no break.
        if (i > 0)
            out += static_cast<int>(i) == placeToBreakLine ? "\n" : " ";
        out += words[i];
    }
    return out;
}

} // namespace tessivo
