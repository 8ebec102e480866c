/*
 * Turns the XML text of a resource into the list of languages. Load fetches the text by name and
 * hands it to Parse, which reads the rows under the root element in document order and fills gaps
 * with defaults. Broken input ends in a log line and an empty list, so callers must cope with a
 * list that has no languages.
 */
#include "locale/Locale.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <pugixml.hpp>

namespace tessivo {

Locale::Locale(std::string name, std::string title, std::string code, LanguageType type, float scaleFactor, std::string flag,
               bool available, int lineSpacing)
    : languageName(std::move(name))
    , languageTitle(std::move(title))
    , languageLocale(std::move(code))
    , languageType(type)
    , languageScaleFactor(scaleFactor)
    , languageFlag(std::move(flag))
    , isAvailable(available)
    , languageLineSpacing(lineSpacing)
{
}

std::optional<LocaleData> LocaleData::Parse(std::string_view xml)
{
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        Log::Error("locale: the language list is not well-formed: ", parsed.description());
        return std::nullopt;
    }
    LocaleData data;
    // The root element's own name is not checked, and children not called Locale are passed over.
    for (pugi::xml_node row : doc.document_element().children("Locale")) {
        Locale locale;
        locale.languageName = row.attribute("languageName").as_string();
        // The name steps in when the attribute is absent; a title that is present but blank stays
        // blank.
        locale.languageTitle = row.attribute("languageTitle").as_string(locale.languageName.c_str());
        locale.languageLocale = row.attribute("languageLocale").as_string();
        // The comparison is exact: "rtl" or a misspelling reads as LTR.
        locale.languageType = std::string_view(row.attribute("languageType").as_string("LTR")) == "RTL" ? Locale::LanguageType::RTL
                                                                                                       : Locale::LanguageType::LTR;
        locale.languageScaleFactor = row.attribute("languageScaleFactor").as_float(1);
        locale.languageFlag = row.attribute("languageFlag").as_string();
        locale.isAvailable = row.attribute("isAvailable").as_bool(true);
        locale.languageLineSpacing = row.attribute("languageLineSpacing").as_int(100);
        if (locale.languageName.empty() || locale.languageLocale.empty()) {
            Log::Warning("locale: a language without a name or code is left out of the list");
            continue;
        }
        bool listed = false;
        // Names are compared exactly, so "English" and "english" would both be kept. Codes are not
        // compared: two rows may share one.
        for (const Locale& other : data.LocaleManagerData)
            listed = listed || other.languageName == locale.languageName;
        if (listed) {
            Log::Warning("locale: the language ", locale.languageName, " is listed twice; the first row counts");
            continue;
        }
        data.LocaleManagerData.push_back(std::move(locale));
    }
    return data;
}

LocaleData LocaleData::Load(const std::string& resourceName)
{
    auto text = Locator::Get<Resources>().LoadText(resourceName);
    if (!text) {
        Log::Error("locale: no language list \"", resourceName, "\" in the resources");
        return {};
    }
    auto data = Parse(*text);
    // No value from Parse becomes an empty list, the same result as for a missing resource.
    return data ? std::move(*data) : LocaleData {};
}

} // namespace tessivo
