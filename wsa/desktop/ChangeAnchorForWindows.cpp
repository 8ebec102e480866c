/*
 * Exposes the two settings by name in one shared table, and supplies a coroutine that waits once
 * and finishes without reading either setting.
 */
#include "wsa/desktop/ChangeAnchorForWindows.h"

namespace tessivo {

Routine ChangeAnchorForWindows::CompleteScreenSpawn() { co_await Wait::EndOfFrame(); }

const PropertyTable& ChangeAnchorForWindows::Properties()
{
    using P = PropertyOf<ChangeAnchorForWindows>;
    static const PropertyTable table {
        P::Field("isSetDelay", &ChangeAnchorForWindows::isSetDelay),
        P::Field("DelayTime", &ChangeAnchorForWindows::DelayTime),
    };
    return table;
}

} // namespace tessivo
