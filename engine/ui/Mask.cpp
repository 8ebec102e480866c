/*
 * Exposes the mask's one setting to the property system through its setter, which marks the UI
 * changed.
 */
#include "engine/ui/Mask.h"

#include "engine/GameObject.h"

namespace tessivo {

const PropertyTable& Mask::Properties()
{
    using P = PropertyOf<Mask>;
    static const PropertyTable table {
        P::Value("showMaskGraphic", &Mask::ShowMaskGraphic, &Mask::SetShowMaskGraphic),
    };
    return table;
}

} // namespace tessivo
