/*
 * Estimates text width from the font size alone by adding up a fixed share per code point; the
 * font name is ignored.
 */
#include "engine/ui/ApproximateTextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace tessivo {

float ApproximateTextMeasurer::Width(std::string_view text, const std::string&, int size)
{
    float width = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        // A sequence that cannot be decoded is measured as U+FFFD, the replacement character.
        if (!utf8::Next(text, i, cp))
            cp = 0xFFFD;
        // At size 20 two narrow characters come to 22 and a wide one to 20.
        width += (utf8::IsWide(cp) ? 1.0f : 0.55f) * size;
    }
    return width;
}

} // namespace tessivo
