/*
 * Supplies one shared approximate measurer, built on the first call and kept until the program
 * ends.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/ApproximateTextMeasurer.h"

namespace tessivo {

TextMeasurer& TextMeasurer::Fallback()
{
    static ApproximateTextMeasurer approximation;
    return approximation;
}

} // namespace tessivo
