/*
 * Writes one of two stored sizes to the rectangle's size delta, on enable and on each orientation
 * event.
 */
#include "shell/layout/UIPopup_Size.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

void UIPopup_Size::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    // LandscapeRight and AutoRotation, for instance, leave the last size in place.
    if (!Decided(orientation))
        return;
    OwnRect().SetSizeDelta(orientation == ScreenOrientation::LandscapeLeft ? LandscapeSize : PortraitSize);
}

const PropertyTable& UIPopup_Size::Properties()
{
    using P = PropertyOf<UIPopup_Size>;
    static const PropertyTable table {
        P::Field("LandscapeSize", &UIPopup_Size::LandscapeSize),
        P::Field("PortraitSize", &UIPopup_Size::PortraitSize),
    };
    return table;
}

} // namespace tessivo
