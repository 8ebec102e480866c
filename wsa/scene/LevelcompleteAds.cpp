/*
 * Supplies the property table of the level-complete icon row, built once from RowProperties in its
 * base class.
 */
#include "wsa/scene/LevelcompleteAds.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

const PropertyTable& LevelcompleteAds::Properties()
{
    static const PropertyTable table = RowProperties<LevelcompleteAds>();
    return table;
}

} // namespace tessivo
