#pragma once

#include "locale/TextFormation.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

class LocaleManager;
class Locale_FormattedText;
class Text;
class TextMesh;

// How screens put table texts on their labels. A text missing from the table
// never blanks a label: it shows the English text, or keeps what it shows.
// A label with a LocaleText_uGUI remembers the id it was given, so it follows
// later language changes.
struct LocalizationExtention {
    static void setText(Text* _txt, const std::string& _text);
    static void setText(TextMesh* _txt, const std::string& _text);

    // The current language's text; empty for an empty or unknown id or without a manager.
    static std::string GetTextFromID(std::string_view _txtID);

    // The table text "@" shows an empty label (on UI texts; a text mesh shows "@").
    static void setTextWithID(Text* _txt, const std::string& _txtID);
    static void setTextWithID(TextMesh* _txt, const std::string& _txtID);
    static void setFormattedTextWithID(Text* _txt, const std::string& _txtID, const TextFormation& formation,
                                       const TextFormation* formation2 = nullptr);
    static void setFormattedTextWithID(TextMesh* _txt, const std::string& _txtID, const TextFormation& formation);

    // The id of a text a template shows in place of an id: in the current table, else the English one.
    static std::string IdOfShownText(LocaleManager& manager, const Text* text);

    // The id of the label's LocaleText_uGUI; none when it has none.
    static std::optional<std::string> GetTextID(const Text* _txt);

    // Note the order: id, value, key. Sets the label's Locale_FormattedText (nothing
    // without one) and shows it at once when the label's object is active.
    static void setTextWithkey(Text* _txt, const std::string& _txtId, const std::string& _value, const std::string& _key);
    static void setTextWithkey(Locale_FormattedText* _txt, const std::string& _txtId, const std::string& _value, const std::string& _key);
};

} // namespace tessivo
