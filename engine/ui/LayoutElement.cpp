/*
 * Exposes the per-child layout overrides as named properties, bound straight to the public members
 * with no setter between. The table is built on the first call and shared afterwards. ChildSizes
 * reads the size fields and LayoutChildren reads ignoreLayout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/GameObject.h"

namespace tessivo {

const PropertyTable& LayoutElement::Properties()
{
    using P = PropertyOf<LayoutElement>;
    static const PropertyTable table {
        P::Field("ignoreLayout", &LayoutElement::ignoreLayout),
        P::Field("minWidth", &LayoutElement::minWidth),
        P::Field("minHeight", &LayoutElement::minHeight),
        P::Field("preferredWidth", &LayoutElement::preferredWidth),
        P::Field("preferredHeight", &LayoutElement::preferredHeight),
        P::Field("flexibleWidth", &LayoutElement::flexibleWidth),
        P::Field("flexibleHeight", &LayoutElement::flexibleHeight),
    };
    return table;
}

} // namespace tessivo
