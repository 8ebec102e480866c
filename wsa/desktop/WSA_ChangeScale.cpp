/*
 * Exposes four template settings by name and caches the owner's rectangle on enable; nothing here
 * reads the settings back or applies a scale.
 */
#include "wsa/desktop/WSA_ChangeScale.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

void WSA_ChangeScale::OnEnable() { currentRect = &RectOf(Owner()); }

const PropertyTable& WSA_ChangeScale::Properties()
{
    using P = PropertyOf<WSA_ChangeScale>;
    // Built on the first call and shared by all instances.
    static const PropertyTable table {
        P::Field("startAspectRation", &WSA_ChangeScale::startAspectRation),
        P::Field("lowerAspectionScale", &WSA_ChangeScale::lowerAspectionScale),
        P::Field("setDefaultScale", &WSA_ChangeScale::setDefaultScale),
        P::Field("setDelay", &WSA_ChangeScale::setDelay),
    };
    return table;
}

} // namespace tessivo
