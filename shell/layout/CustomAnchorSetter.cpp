#include "shell/layout/CustomAnchorSetter.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

void CustomAnchorSetter::HandleOnOrientationChanged(ScreenOrientation)
{
    // The detector's own value decides, whatever the event carried.
    const bool landscape = CurrentOrientation() == ScreenOrientation::LandscapeLeft;
    RectTransform& currentRect = OwnRect();
    currentRect.SetAnchorMax(landscape ? Anchor_max_L : Anchor_max_P);
    currentRect.SetAnchorMin(landscape ? Anchor_min_L : Anchor_min_P);
    if (doUpdateOffset) {
        currentRect.SetOffsetMax(landscape ? offsetMax_L : offsetMax_P);
        currentRect.SetOffsetMin(landscape ? offsetMin_L : offsetMin_P);
    }
    if (doUpdatePivot)
        currentRect.SetPivot(landscape ? Pivot_L : Pivot_P);
    if (doUpdatePosition)
        currentRect.SetAnchoredPosition(landscape ? Position_L : Position_P);
    if (doUpdateSizeDelta)
        currentRect.SetSizeDelta(landscape ? size_L : size_P);
}

} // namespace tessivo
