/*
 * Colours a text from the dynamic sale's row each time the component is enabled. TextColor picks
 * one pair of codes from the row; the first code gives the text colour and the second the outline.
 * The row is read only in OnEnable, so later changes to it show at the next enabling.
 */
#include "economy/scene/SaleTextSet.h"

#include "economy/scene/SaleSkins.h"
#include "engine/TemplateNode.h"
#include "engine/ui/Text.h"

namespace tessivo {

using saleskin::SaleRow;
using saleskin::OwnOr;

const PropertyTable& SaleTextSet::Properties()
{
    using P = PropertyOf<SaleTextSet>;
    static const PropertyTable table {
        P::Path("_text", &SaleTextSet::_text),
        P::Choice("TextColor", [](const SaleTextSet& s) { return static_cast<int>(s.TextColor); },
                  [](SaleTextSet& s, int v) { s.TextColor = static_cast<SelectTextName>(v); }, SelectTextNameWords()),
    };
    return table;
}

void SaleTextSet::OnEnable()
{
    Text* text = OwnOr(_text, Owner());
    if (!text)
        return;
    std::pair<std::string, std::string> codes;
    if (TextColor != SelectTextName::None) {
        const DynamicSaleDetails* row = SaleRow();
        if (!row)
            return;
        codes = ColourPair(*row, TextColor);
    }
    // A code that does not read leaves the text's colour and outline as they were.
    Color colour;
    if (!ParseColour(DynamicSaleCsv::Trim(codes.first), colour))
        return;
    text->SetColor(colour);
    const std::string outline = DynamicSaleCsv::Trim(codes.second);
    // An empty outline code means no outline. An unreadable one, further down, leaves the outline
    // alone, though the text colour has changed by then.
    if (outline.empty()) {
        text->SetOutlineWidth(0);
        return;
    }
    Color edge;
    if (!ParseColour(outline, edge))
        return;
    text->SetOutlineColor(edge);
    // Keeps a width that is already above zero; otherwise the outline colour would have nothing to
    // show on.
    if (text->OutlineWidth() <= 0)
        text->SetOutlineWidth(2);
}

} // namespace tessivo
