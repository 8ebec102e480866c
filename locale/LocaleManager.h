#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "locale/Locale.h"
#include "locale/TextFormation.h"
#include "locale/TextTable.h"

#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace tessivo {

// The language of the game and its texts. Lives on a scene object of the main
// scene, once: a second manager destroys its own object. Loads one language's
// table at a time; a request made during a load waits, and a newer one replaces
// it, so the last request wins. OnLocaleChangedEvent is raised on the main
// thread once a table is in place.
class LocaleManager : public Component {
    static inline Event<const Locale&> s_localeChanged; // raised here only; others connect to the sink below

public:
    static inline Sink<const Locale&> OnLocaleChangedEvent { s_localeChanged };

    // The registered manager; none before one is made.
    static LocaleManager* Instance();

    std::vector<Locale> locales;
    Locale currentLocale;
    std::string Prelocale; // the code of the last request that was taken up

    void ChangeLocale(const Locale& locale);
    void ChangeLocale(const std::string& languageName); // an unknown name asks for nothing

    const Locale* GetLocaleFromName(const std::string& LanguageName) const;
    // The stored language; "English" when the stored one is not on the list.
    const Locale* GetCurrentLocale() const;
    // On the first launch only: the device's language, when the list has it.
    void SetDefaultLanguage();
    std::string getSystemLanguage() const;

    // Empty for an empty or unknown id, and while a table loads.
    const std::string& GetTextFromID(std::string_view _txtID) const;
    std::string GetFormattedTextFromID(std::string_view _txtID, const TextFormation& formation,
                                       const TextFormation* formation2 = nullptr) const;
    const std::string& GetIDFromText(std::string_view _text) const;
    // What a label shows for an id: the current language's text, else the
    // English one, so a text missing from a table never leaves a label in
    // another language (the id is logged once); empty while a table loads.
    const std::string& LabelText(std::string_view _txtID);
    // GetIDFromText over the English table: a template that shows its English text still finds its id in another language.
    const std::string& GetIDFromEnglishText(std::string_view _text);
    // The name of the current language's picture folder/id_CODE; empty when there is no such sprite.
    std::string GetSpriteFromID(const std::string& folderName, const std::string& imgID) const;

    const TextTable& Table() const { return xDocLocaleDic; }
    bool IsLoading() const { return m_walk.valid(); }
    // Blocks until the table being read is ready; it is put in place at the next frame.
    void WaitForLoad() const;

    static std::string TableName(const std::string& code); // "Locales/strings-" + CODE

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Load(Locale locale);
    void Finish(TableWalk walk);
    void Fail(const Locale& locale, const std::string& why);
    void TakeHeld();
    const TextTable& EnglishTable();

    TextTable xDocLocaleDic;
    std::shared_ptr<pugi::xml_document> xDocLocale; // the table being read
    std::future<TableWalk> m_walk;
    std::optional<Locale> m_held;
    // What a failed load puts back: the language before it and its table.
    Locale m_previous;
    TextTable m_previousTable;
    std::optional<TextTable> m_english; // read when first needed
    std::set<std::string> m_reported;   // language + id of the texts found missing
};

} // namespace tessivo
