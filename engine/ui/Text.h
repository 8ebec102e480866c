#pragma once

#include "engine/Property.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace tessivo {

// The nine places text can sit in its rect.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// Their names, in the order of their values, as templates write them.
const std::vector<std::string>& TextAnchorNames();

// One laid-out line: its text and its box in the text's own rect space.
struct TextLine {
    std::string text;
    tessivo::Rect box;
};

// A label. Layout (line breaks, best-fit size) is worked out here through the
// installed TextMeasurer, so the renderer only draws the lines it is given.
class Text final : public Graphic {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    const std::string& Font() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); Changed(); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; Changed(); }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; Changed(); }
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { m_lineSpacing = s; Changed(); }
    Color OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(Color c) { m_outlineColor = c; UiChanges::Mark(); }
    float OutlineWidth() const { return m_outlineWidth; } // 0: no outline
    void SetOutlineWidth(float w) { m_outlineWidth = w; UiChanges::Mark(); }
    // A copy under the text in this colour, shifted by the offset (x right, y up); offset 0: no shadow.
    Color ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(Color c) { m_shadowColor = c; UiChanges::Mark(); }
    Vec2 ShadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(Vec2 offset) { m_shadowOffset = offset; UiChanges::Mark(); }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool on) { m_wrap = on; Changed(); }
    bool BestFit() const { return m_bestFit; }
    void SetBestFit(bool on) { m_bestFit = on; Changed(); }
    int MinSize() const { return m_minSize; }
    int MaxSize() const { return m_maxSize; }
    void SetBestFitRange(int minSize, int maxSize) { m_minSize = minSize; m_maxSize = maxSize; Changed(); }
    // A value the player brings (a name): what does not fit even at the floor ends in an ellipsis.
    bool Ellipsis() const { return m_ellipsis; }
    void SetEllipsis(bool on) { m_ellipsis = on; Changed(); }

    // No label is drawn smaller, in canvas units (pixels at 720x1280): best fit stops here.
    static constexpr int kFloorSize = 14;

    // The size the text is drawn at: the font size, or with best fit on the largest size
    // between the floor (or min, if larger) and max that fits the rect, on one line if any does.
    int ResolvedFontSize() const;
    const std::vector<TextLine>& Lines() const;
    // Unwrapped width and the height of the text wrapped to the current width.
    Vec2 PreferredSize() const override;

    static const PropertyTable& Properties();

private:
    void Changed() { m_layoutKey = 0; UiChanges::Mark(); }
    void Layout() const;
    std::vector<TextLine> LayoutAt(int size, float width, bool wrap) const;
    std::vector<TextLine> Ellipsised(int size, float width) const;

    std::string m_text;
    std::string m_font = "default";
    int m_fontSize = 28;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1;
    Color m_outlineColor = Color::Black();
    float m_outlineWidth = 0;
    Color m_shadowColor = Color::Black();
    Vec2 m_shadowOffset {};
    bool m_wrap = true;
    bool m_bestFit = false;
    bool m_ellipsis = false;
    int m_minSize = 10;
    int m_maxSize = 40;

    // Cached layout, keyed by the rect size it was made for.
    mutable std::uint64_t m_layoutKey = 0;
    mutable int m_resolvedSize = 0;
    mutable std::vector<TextLine> m_lines;
};

} // namespace tessivo
