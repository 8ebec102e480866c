/*
 * Declares a component that shows one localised text on a text mesh and holds what is needed to
 * size and wrap it. Callers either name a text by its id or hand over a ready string, plain or
 * with replacements. The id, wrap width and base size are public fields, so code outside the class
 * can read and change them too.
 */
#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "locale/mesh/LocaleManager_Orbrin.h"

#include <string>
#include <vector>

namespace tessivo {

// A forward declaration is enough here because the class only returns a pointer to the mesh.
class TextMesh;

// A text mesh shown from the text-mesh localisation: its id's text at the
// language's font size, times the text's own size factor, wrapped to a width.
class LocaleText_Orbrin : public Component {
public:
    static const PropertyTable& Properties();

    std::string TxtID;
    float TextWrapWidth = 0; // world units; 0: no wrapping
    float textFontSize = 0;  // the base size; taken from the mesh while 0

    void SetLocaleTextID(const std::string& _txtID, float _textWrapWidth);
    void SetLocaleFormattedTextID(const std::string& _txtID, const std::string& _replaceKey, const std::string& _replaceValue,
                                  float _textWrapWidth);
    // Takes a list, so one text can have several replacements; the overload above carries a single
    // key and value.
    void SetLocaleFormattedTextID(const std::string& _txtID, const std::vector<TextFormation_Orbrin>& _textformation, float _textWrapWidth);
    void SetLocaleFormattedTextID_DefaultWrap(const std::string& _txtID, const std::string& _replaceKey, const std::string& _replaceValue);
    void SetLocaleString(const std::string& _localeString, const std::string& _txtID, float _textWrapWidth);
    void SetLocaleFormattedString(const std::string& _localeString, const std::string& _replaceKey, const std::string& _replaceValue,
                                  const std::string& _txtID, float _textWrapWidth);
    void SetLocaleFormattedString(const std::string& _localeString, const std::vector<TextFormation_Orbrin>& _textformation,
                                  const std::string& _txtID, float _textWrapWidth);
    void SetLocaleStringWithWrap(const std::string& _localeString);
    void WrapText(float _textWrapWidth, bool OverWriteCurrentWrapValue);
    // May come back empty, so test the result before using it.
    std::optional<std::string> GetLocaleString(const std::string& _txtID) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TextMesh* Mesh() const;
    void Size(const std::string& idForFactor);
    void Wrap();
    void ShowIdText(const std::string& _txtID, const std::vector<TextFormation_Orbrin>& formations, float _textWrapWidth);

    // Kept as a member so that the connection outlasts the call that makes it.
    Connection m_changed;
};

} // namespace tessivo
