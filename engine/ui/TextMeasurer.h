#pragma once

#include <string>
#include <string_view>

namespace tessivo {

// Measures text for layout. The platform installs one backed by its font
// rasteriser; the built-in approximation keeps tests and headless runs going.
// Sizes are in canvas units at the given font size.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Width(std::string_view utf8, const std::string& font, int size) = 0;
    virtual float LineHeight(const std::string& font, int size) = 0;

    static TextMeasurer& Current();
    static void SetCurrent(TextMeasurer* measurer); // null: the approximation
};

// Every character is 0.55 of the size wide (wide scripts 1.0), lines 1.2 of it.
class ApproximateTextMeasurer final : public TextMeasurer {
public:
    float Width(std::string_view utf8, const std::string& font, int size) override;
    float LineHeight(const std::string& font, int size) override { return 1.2f * size; }
};

} // namespace tessivo
