/*
 * Supplies the property table, built once, for an icon row inherited from SpotAdIconRow.
 */
#include "wsa/scene/SpotAdsSetting.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

const PropertyTable& SpotAdsSetting::Properties()
{
    static const PropertyTable table = RowProperties<SpotAdsSetting>();
    return table;
}

} // namespace tessivo
