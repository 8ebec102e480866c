/*
 * Takes its whole property table from the shared icon row, adding no entries here.
 */
#include "wsa/scene/GamePlayAds.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

const PropertyTable& GamePlayAds::Properties()
{
    static const PropertyTable table = RowProperties<GamePlayAds>();
    return table;
}

} // namespace tessivo
