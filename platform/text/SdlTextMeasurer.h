#pragma once

#include "engine/ui/TextMeasurer.h"
#include "platform/text/TextRasterizer.h"

namespace tessivo {

// The UI's text layout measured with the fonts we draw with, so lines break
// where the drawn glyphs really end. A font name containing "bold" picks the
// bold face.
class SdlTextMeasurer final : public TextMeasurer {
public:
    explicit SdlTextMeasurer(TextRasterizer& text) : m_text(text) {}

    float Width(std::string_view utf8, const std::string& font, int size) override;
    float LineHeight(const std::string& font, int size) override;

    static bool IsBold(const std::string& font);

private:
    TextRasterizer& m_text;
};

} // namespace tessivo
