/*
 * Exposes the flag for ignoring reversed graphics as a property, in a table built on first use and
 * then shared.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/GameObject.h"

namespace tessivo {

const PropertyTable& GraphicRaycaster::Properties()
{
    using P = PropertyOf<GraphicRaycaster>;
    static const PropertyTable table {
        P::Value("ignoreReversedGraphics", &GraphicRaycaster::IgnoreReversedGraphics, &GraphicRaycaster::SetIgnoreReversedGraphics),
    };
    return table;
}

} // namespace tessivo
