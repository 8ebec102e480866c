/*
 * Lists the text's editable properties and measures its width line by line with the installed
 * TextMeasurer.
 */
#include "engine/TextMesh.h"

#include "core/Locator.h"
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

namespace tessivo {

const PropertyTable& TextMesh::Properties()
{
    using P = PropertyOf<TextMesh>;
    static const PropertyTable table { P::Value("text", &TextMesh::GetText, &TextMesh::SetText), P::Value("font", &TextMesh::Font, &TextMesh::SetFont),
        P::Value("fontSize", &TextMesh::FontSize, &TextMesh::SetFontSize),
        P::Value("characterSize", &TextMesh::CharacterSize, &TextMesh::SetCharacterSize) };
    return table;
}

float TextMesh::BoundsWidth() const
{
    const int size = m_fontSize > 0 ? m_fontSize : 13; // what a size of 0 draws at
    TextMeasurer& measurer = Locator::Get<TextMeasurer>();
    float widest = 0;
    // With <= an empty text or an empty last line still gets its pass. For "a\nb", of size 3,
    // start goes 0, 2, 4 and the loop ends; end + 1 always moves past the line break.
    for (std::size_t start = 0; start <= m_text.size();) {
        std::size_t end = m_text.find('\n', start);
        if (end == std::string::npos)
            end = m_text.size();
        widest = std::max(widest, measurer.Width(std::string_view(m_text).substr(start, end - start), m_font, size));
        start = end + 1;
    }
    return widest * m_characterSize;
}

} // namespace tessivo
