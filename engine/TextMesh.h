#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

// A text set in the scene rather than on the UI canvas: its text, font size and
// how many world units one unit of the measured text takes. Its bounds are
// measured with the installed text measurer, unrotated.
class TextMesh : public Component {
public:
    static const PropertyTable& Properties();

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    float CharacterSize() const { return m_characterSize; }
    void SetCharacterSize(float size) { m_characterSize = size; }
    const std::string& Font() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); }

    // World width of the widest line; an empty text or size 0 measures 0.
    float BoundsWidth() const;

private:
    std::string m_text;
    std::string m_font = "default";
    int m_fontSize = 0; // 0: the font's own size
    float m_characterSize = 1;
};

} // namespace tessivo
