/*
 * Schedules one call of ScreenInCenter, which only counts itself, kDelay (0.2) after each enable,
 * and publishes the three layout vectors by name; they are stored for the templates and not
 * applied here.
 */
#include "wsa/desktop/ManageScreenInCenter_Windows.h"

namespace tessivo {

void ManageScreenInCenter_Windows::OnEnable() { Invoke("ScreenInCenter", kDelay, [this] { ScreenInCenter(); }); }

const PropertyTable& ManageScreenInCenter_Windows::Properties()
{
    using P = PropertyOf<ManageScreenInCenter_Windows>;
    static const PropertyTable table {
        P::Field("anchorMaxValue", &ManageScreenInCenter_Windows::anchorMaxValue),
        P::Field("anchorMinValue", &ManageScreenInCenter_Windows::anchorMinValue),
        P::Field("sizeDeltaValue", &ManageScreenInCenter_Windows::sizeDeltaValue),
    };
    return table;
}

} // namespace tessivo
