/*
 * Offers the panel link inherited from OneAtATimeToast as the toast's one property.
 */
#include "profile/scene/LevelModeunlockNotification.h"

namespace tessivo {

const PropertyTable& LevelModeunlockNotification::Properties()
{
    static const PropertyTable table { PanelProperty() };
    return table;
}

} // namespace tessivo
