#pragma once

#include <string>
#include <string_view>

namespace tessivo {

// Measures text for layout. The platform provides one backed by its font
// rasteriser; the built-in approximation keeps tests and headless runs going.
// Sizes are in canvas units at the given font size.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Width(std::string_view utf8, const std::string& font, int size) = 0;
    virtual float LineHeight(const std::string& font, int size) = 0;

    // The approximation, for whoever does not provide a measurer.
    static TextMeasurer& Fallback();
};

} // namespace tessivo
