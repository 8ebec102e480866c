#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// One language the game offers: a row of the resource "Locale".
struct Locale {
    enum class LanguageType { RTL = 0, LTR = 1 };

    std::string languageName;   // the key: kept in "CurrentLanguage", names the picker's row
    std::string languageTitle;  // shown in the picker, in the language itself
    std::string languageLocale; // "EN", "ZHsi": picks the table (upper-cased) and the localised pictures
    LanguageType languageType = LanguageType::LTR;
    float languageScaleFactor = 1;
    std::string languageFlag; // sprite name
    bool isAvailable = true;
    int languageLineSpacing = 100;

    Locale() = default;
    Locale(std::string name, std::string title, std::string code, LanguageType type, float scaleFactor, std::string flag,
           bool available, int lineSpacing);

    bool IsRightToLeft() const { return languageType == LanguageType::RTL; }
};

// The list of languages, as the resource "Locale" holds it.
struct LocaleData {
    std::vector<Locale> LocaleManagerData;

    // <LocaleData><Locale languageName=".." languageLocale=".." .../></LocaleData>.
    // A row without a name or code, or with a name already listed, is left out
    // and logged; none when the text is not well-formed.
    static std::optional<LocaleData> Parse(std::string_view xml);
    // The resource of that name; an empty list (logged) when it is missing or broken.
    static LocaleData Load(const std::string& resourceName = "Locale");
};

} // namespace tessivo
