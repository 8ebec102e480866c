#pragma once

#include "core/Event.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}

namespace tessivo {

class GameObject;
class TextMesh;

struct TextFormation_Orbrin {
    std::string Key;
    std::string Value;
    TextFormation_Orbrin(std::string _Key, std::string _Value) : Key(std::move(_Key)), Value(std::move(_Value)) {}
};

// A localisation of its own for scene text meshes: a fixed set of language
// codes, a table per code whose texts may carry a size factor, a font-size
// percentage per language, and word wrapping by measured width. Nothing in the
// game starts it; init() makes its manager once.
class LocaleManager_Orbrin : public Component {
    static inline Event<int> s_localeChanged;

public:
    enum Locales { EN, DA, NL, FI, FR, DE, IT, JA, KO, NO, PT, RU, ZHsi, ZHtr, ES, SV, AR, CS, TH, IN, VI, HU, RO, SK, PL, EL, TR, HE, MS };
    static constexpr int kLanguageCount = MS + 1;
    static const char* CodeOf(Locales locale);
    static int LocaleTextScale(Locales locale); // font-size percentage

    static inline bool isInitialized = false;
    static LocaleManager_Orbrin* instance();
    static inline Sink<int> OnLocaleChangedEvent { s_localeChanged }; // carries a Locales value

    Locales currentLocale = EN;
    int currentLocaleScale = 100;
    int totalLanguage = 0;

    static void init();
    void ChangeLocale(Locales locale);
    void ChangeToNextLocale();
    int getSystemLanguage() const;
    std::optional<std::string> GetLocaleString(const std::string& _txtID) const;
    // The element's "ScaleFactor" for an id; none when the id has no non-empty text.
    std::optional<float> GetScaleFactor(const std::string& _txtID) const;

    // Forwarders to the object's LocaleText_Orbrin; nothing without one. A width of 0 switches wrapping off.
    static void WrapText(GameObject* obj, float _textWrapSize, bool OverWriteCurrentWrapValue);
    static void SetLocaleTextID(GameObject* obj, const std::string& _txtID);
    static void SetLocaleFormattedTextID(GameObject* obj, const std::string& _txtID, const std::string& _replaceKey,
                                         const std::string& _replaceValue);
    static void SetLocaleFormattedTextID(GameObject* obj, const std::string& _txtID, const std::vector<TextFormation_Orbrin>& _textformation);
    static void SetLocaleString(GameObject* obj, const std::string& _localeString);
    static void SetLocaleFormattedString(GameObject* obj, const std::string& _localeString, const std::string& _replaceKey,
                                         const std::string& _replaceValue);
    static void SetLocaleFormattedString(GameObject* obj, const std::string& _localeString,
                                         const std::vector<TextFormation_Orbrin>& _textformation);
    static void WrapText(TextMesh* obj, float _textWrapSize, bool OverWriteCurrentWrapValue);
    static void SetLocaleTextID(TextMesh* obj, const std::string& _txtID);

    // The words joined by single blanks, with a line break in place of the blank before word number placeToBreakLine.
    static std::string WrapBySpace(const std::string& comparingText, int placeToBreakLine);


protected:
    void Awake() override;
    void OnDestroy() override;

private:
    pugi::xml_node Element(const std::string& id) const; // the first string element of the id
    std::shared_ptr<pugi::xml_document> xDocLocale;
};

} // namespace tessivo
