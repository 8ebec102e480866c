/*
 * Answers the layout's questions about width and line height by turning a font name and size into
 * a TextStyle and letting TextRasterizer measure it.
 */
#include "platform/text/SdlTextMeasurer.h"

#include <algorithm>
#include <cctype>

namespace tessivo {

bool SdlTextMeasurer::IsBold(const std::string& font)
{
    std::string lower(font);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("bold") != std::string::npos;
}

float SdlTextMeasurer::Width(std::string_view utf8, const std::string& font, int size)
{
    TextStyle style;
    style.size = size;
    style.bold = IsBold(font);
    return static_cast<float>(m_text.Measure(std::string(utf8), style).width);
}

float SdlTextMeasurer::LineHeight(const std::string& font, int size)
{
    TextStyle style;
    style.size = size;
    style.bold = IsBold(font);
    // Any visible Latin text would do: the height comes from the font's ascent and descent, not
    // from these letters.
    return static_cast<float>(m_text.Measure("Ag", style).height);
}

} // namespace tessivo
