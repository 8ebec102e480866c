/*
 * Loads the text table of one language at a time and answers lookups from it. Load sets the old
 * table aside, parses the new XML and starts a walk over it on the task pool; Update notices when
 * the walk is done and Finish puts the table in place and raises the event. A load that cannot
 * start goes to Fail, which restores the old language or tries English. A request made during a
 * walk is held, and TakeHeld starts it afterwards. Lookups in the current table give empty text in
 * between.
 */
#include "locale/LocaleManager.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/TaskPool.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <pugixml.hpp>

namespace tessivo {

namespace {
std::string Upper(std::string text)
{
    // The cast to unsigned char is needed: toupper is undefined for negative values, which a plain
    // char can hold for bytes outside ASCII.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

// Device language names to table codes, tried in this order; the first name
// contained in the device's wins.
const struct {
    const char* contained;
    const char* code;
} SystemLanguageCodes[] = { { "Czech", "CS" }, { "Danish", "DA" }, { "German", "DE" }, { "English", "EN" }, { "Spanish", "ES" },
    { "French", "FR" }, { "Thai", "TH" }, { "Indonesian", "IN" }, { "Italian", "IT" }, { "Japanese", "JA" }, { "Korean", "KO" },
    { "Malay", "MS" }, { "Dutch", "NL" }, { "Norwegian", "NO" }, { "Polish", "PL" }, { "Portuguese", "PT" }, { "Romanian", "RO" },
    { "Russian", "RU" }, { "Swedish", "SV" }, { "Turkish", "TR" }, { "Vietnamese", "VI" }, { "ChineseSimplified", "ZHsi" },
    { "ChineseTraditional", "ZHtr" },
    // Languages the game ships that the first list missed: their devices started in English.
    { "Arabic", "AR" }, { "Greek", "EL" }, { "Hindi", "HIN" } };
} // namespace

LocaleManager* LocaleManager::Instance()
{
    LocaleManager* manager = Locator::Find<LocaleManager>();
    return manager && !manager->IsDestroying() ? manager : nullptr;
}

// The code is upper-cased, so "ZHsi" gives "Locales/strings-ZHSI".
std::string LocaleManager::TableName(const std::string& code) { return "Locales/strings-" + Upper(code); }

void LocaleManager::Awake()
{
    // Leaves before registering or loading, so the first manager stays the registered one.
    if (LocaleManager* first = Instance(); first && first != this) {
        Owner().Destroy();
        return;
    }
    Locator::Provide<LocaleManager>(this);
    locales = LocaleData::Load("Locale").LocaleManagerData;
    const Locale* stored = GetCurrentLocale();
    // With neither the stored language nor English on the list, the code is empty and the load
    // below does nothing.
    currentLocale = stored ? *stored : Locale {};
    ChangeLocale(currentLocale);
    // Comes after the stored language is requested. If that walk is running, the device's language
    // is held and loaded once the walk is finished.
    SetDefaultLanguage();
}

void LocaleManager::OnDestroy() { Locator::Withdraw<LocaleManager>(this); }

void LocaleManager::Update()
{
    if (!m_walk.valid())
        return;
    // A wait of zero seconds just polls. get() empties the future before Finish runs, so
    // IsLoading() is already false there and a held request can start.
    if (m_walk.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Finish(m_walk.get());
    else
        GetScene().KeepAwake(); // the walk on its thread does not wake the loop
}

void LocaleManager::WaitForLoad() const
{
    // Waiting does not take the result: IsLoading() stays true until Update collects it.
    if (m_walk.valid())
        m_walk.wait();
}

void LocaleManager::ChangeLocale(const Locale& locale) { Load(locale); }

void LocaleManager::ChangeLocale(const std::string& languageName)
{
    if (const Locale* locale = GetLocaleFromName(languageName))
        Load(*locale);
}

// Takes its own copy, because callers may pass currentLocale or a list entry, and currentLocale is
// overwritten below.
void LocaleManager::Load(Locale locale)
{
    if (IsLoading()) {
        m_held = std::move(locale); // a newer request replaces a held one
        return;
    }
    const std::string& code = locale.languageLocale;
    // Nothing to do for an empty code, for the code last taken up, or for the current language
    // when its table is filled. At startup currentLocale already carries the requested code, but
    // the table is empty, so the load goes ahead.
    if (code.empty() || code == Prelocale || (!xDocLocaleDic.Empty() && code == currentLocale.languageLocale))
        return;

    m_previous = currentLocale;
    m_previousTable = std::move(xDocLocaleDic);
    // A moved-from table has no promised content; clearing it makes lookups give empty text during
    // the load.
    xDocLocaleDic.Clear();
    currentLocale = locale;
    Prelocale = code;
    // Stored before the table is read, since Finish takes the current language from this setting.
    // Fail writes the old name back when it restores the old language.
    Locator::Get<Settings>().Set(setting::CurrentLanguage, locale.languageName);

    auto text = Locator::Get<Resources>().LoadText(TableName(code));
    if (!text) {
        Fail(locale, "the table is missing");
        return;
    }
    // The parse holds up the frame; the walk over it does not.
    xDocLocale = Locator::Get<TaskPool>()
                     .Run([text]() -> std::shared_ptr<pugi::xml_document> {
                         auto doc = std::make_shared<pugi::xml_document>();
                         return doc->load_buffer(text->data(), text->size()) ? doc : nullptr;
                     })
                     .get();
    if (!xDocLocale) {
        Fail(locale, "the table is not well-formed XML");
        return;
    }
    // The task holds its own share of the document, so the document outlives the walk even if
    // xDocLocale is reset.
    m_walk = Locator::Get<TaskPool>().Run([doc = xDocLocale] { return WalkTable(*doc); });
}

void LocaleManager::Finish(TableWalk walk)
{
    xDocLocaleDic = std::move(walk.table);
    xDocLocale.reset();
    m_previousTable.Clear();
    if (!walk.error.empty())
        Log::Error("locale: the ", currentLocale.languageName, " table stops early (", walk.error, "); ", xDocLocaleDic.Size(),
                   " texts kept");
    if (const auto name = Locator::Get<Settings>().Find(setting::CurrentLanguage))
        if (const Locale* stored = GetLocaleFromName(*name))
            currentLocale = *stored;
    // Also for a table cut short: the language did change, so every open screen follows it.
    const Locale loaded = currentLocale;
    if (s_localeChanged.HasListeners())
        s_localeChanged.Invoke(loaded);
    TakeHeld();
}

void LocaleManager::Fail(const Locale& locale, const std::string& why)
{
    Log::Error("locale: cannot load the ", locale.languageName, " texts from ", TableName(locale.languageLocale), ": ", why);
    xDocLocale.reset();
    // Example: French is loaded and the German table is missing. French, its texts, its code in
    // Prelocale and its stored name all come back within the same call, and no event is raised.
    if (!m_previousTable.Empty()) {
        // Back to the language the player had; asking again for this one retries.
        currentLocale = m_previous;
        xDocLocaleDic = std::move(m_previousTable);
        m_previousTable.Clear();
        Prelocale = currentLocale.languageLocale;
        Locator::Get<Settings>().Set(setting::CurrentLanguage, currentLocale.languageName);
    } else {
        // Forgets the failed code, so that a later request for it is not turned away as a repeat.
        Prelocale.clear();
        const Locale* english = GetLocaleFromName("English");
        // Stops the recursion: when English itself has failed, it is not tried again.
        if (english && english->languageLocale != locale.languageLocale) {
            Log::Warning("locale: falling back to English");
            Load(*english);
        }
    }
    TakeHeld();
}

void LocaleManager::TakeHeld()
{
    if (!m_held || IsLoading())
        return;
    Locale next = std::move(*m_held);
    // Emptied before Load, which may fail and come back here through Fail; a request still held
    // would then be started again and again.
    m_held.reset();
    Load(std::move(next));
}

const Locale* LocaleManager::GetLocaleFromName(const std::string& LanguageName) const
{
    for (const Locale& locale : locales)
        if (locale.languageName == LanguageName)
            return &locale;
    // A found result points into locales, so it stays valid just as long as that vector is not
    // changed.
    return nullptr;
}

const Locale* LocaleManager::GetCurrentLocale() const
{
    const std::string stored = Locator::Get<Settings>().Get(setting::CurrentLanguage);
    if (const Locale* locale = GetLocaleFromName(stored))
        return locale;
    Log::Warning("locale: the stored language \"", stored, "\" is not on the list; using English");
    // May still be null, when English is not on the list either.
    return GetLocaleFromName("English");
}

void LocaleManager::SetDefaultLanguage()
{
    Settings& settings = Locator::Get<Settings>();
    if (settings.Get(setting::DefaultLanguage) != 0)
        return;
    settings.Set(setting::DefaultLanguage, 1); // first, so the choice runs once per installation
    // If no row has this code, the language requested in Awake stays.
    const std::string code = getSystemLanguage();
    for (const Locale& locale : locales)
        if (locale.languageLocale == code) {
            ChangeLocale(locale);
            return;
        }
}

std::string LocaleManager::getSystemLanguage() const
{
    const AppServices& device = Locator::Get<AppServices>();
    const std::string name = device.SystemLanguage();
    // Stands when the device gives no answer or its name contains none of the table's names. A
    // name containing "German" gives "DE".
    std::string code = "EN";
    if (name.find("Unknown") != std::string::npos || name == "SerboCroatian" || name == "Finnish") {
        // Languages the name does not settle: the device says which it is set to.
        if (const std::string answer = device.DeviceSelectedLanguage(); !answer.empty())
            code = Upper(answer);
    } else {
        for (const auto& row : SystemLanguageCodes)
            if (name.find(row.contained) != std::string::npos) {
                code = row.code;
                break;
            }
    }
    // A code that the list lacks turns into "EN", so the result can be used without a further
    // check of the device's answer.
    const bool listed = std::any_of(locales.begin(), locales.end(), [&](const Locale& l) { return SameIgnoringCase(l.languageLocale, code); });
    return listed ? code : "EN";
}

const std::string& LocaleManager::GetTextFromID(std::string_view _txtID) const { return xDocLocaleDic.Get(_txtID); }

std::string LocaleManager::GetFormattedTextFromID(std::string_view _txtID, const TextFormation& formation,
                                                  const TextFormation* formation2) const
{
    std::string text = GetTextFromID(_txtID);
    if (text.empty())
        return text;
    // The order matters: the second formation works on the text the first one has already changed.
    formation.ApplyTo(text);
    if (formation2)
        formation2->ApplyTo(text);
    return text;
}

const std::string& LocaleManager::LabelText(std::string_view _txtID)
{
    const std::string& text = GetTextFromID(_txtID);
    // During a load or with an empty table, any id would look missing. Returning here keeps false
    // reports out of the log and English out of the labels.
    if (!text.empty() || _txtID.empty() || IsLoading() || xDocLocaleDic.Empty())
        return text;
    const std::string& english = EnglishTable().Get(_txtID);
    // insert reports true for a new key only, so a label redrawn many times logs once per language
    // and id, with a key such as "FR/" plus the id.
    if (m_reported.insert(currentLocale.languageLocale + "/" + std::string(_txtID)).second)
        Log::Warning("locale: no ", currentLocale.languageName, " text for ", _txtID, english.empty() ? "" : "; showing the English one");
    return english;
}

const std::string& LocaleManager::GetIDFromEnglishText(std::string_view _text) { return EnglishTable().IdOf(_text); }

const TextTable& LocaleManager::EnglishTable()
{
    // With English as the current language there is no second copy; the main table serves, and it
    // is empty while English loads.
    if (const Locale* english = GetLocaleFromName("English"); english && currentLocale.languageLocale == english->languageLocale)
        return xDocLocaleDic;
    if (!m_english) {
        // Filled with an empty table before reading, so a missing or broken English file is tried
        // once and not on every lookup.
        m_english.emplace();
        const Locale* english = GetLocaleFromName("English");
        if (auto text = english ? Locator::Get<Resources>().LoadText(TableName(english->languageLocale)) : nullptr) {
            pugi::xml_document doc;
            if (doc.load_buffer(text->data(), text->size()))
                m_english = WalkTable(doc).table;
        }
    }
    return *m_english;
}

const std::string& LocaleManager::GetIDFromText(std::string_view _text) const { return xDocLocaleDic.IdOf(_text); }

std::string LocaleManager::GetSpriteFromID(const std::string& folderName, const std::string& imgID) const
{
    // The code keeps its case here, unlike in TableName: a picture for "ZHsi" must end in "_ZHsi".
    const std::string name = folderName + "/" + imgID + "_" + currentLocale.languageLocale;
    return Sprites::Find(name) ? name : std::string {};
}

} // namespace tessivo
