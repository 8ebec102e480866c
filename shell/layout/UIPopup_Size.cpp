#include "shell/layout/UIPopup_Size.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

void UIPopup_Size::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    if (orientation != ScreenOrientation::LandscapeLeft && orientation != ScreenOrientation::Portrait)
        return;
    OwnRect().SetSizeDelta(orientation == ScreenOrientation::LandscapeLeft ? LandscapeSize : PortraitSize);
}

} // namespace tessivo
