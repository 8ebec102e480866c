#pragma once

#include "engine/ui/TextMeasurer.h"

namespace tessivo {

// Every character is 0.55 of the size wide (wide scripts 1.0), lines 1.2 of it.
class ApproximateTextMeasurer final : public TextMeasurer {
public:
    float Width(std::string_view utf8, const std::string& font, int size) override;
    float LineHeight(const std::string& font, int size) override { return 1.2f * size; }
};

} // namespace tessivo
