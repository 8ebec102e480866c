/*
 * Gives its own rect one of two stored layouts, the _L values in landscape or the _P values
 * otherwise, each time the orientation handler runs. The anchors are written every time; offsets,
 * pivot, position and size follow only where their doUpdate flag is set.
 */
#include "shell/layout/CustomAnchorSetter.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

// LandscapeLeft is the one value that selects the _L set; whatever else CurrentOrientation returns
// gets the _P set.
void CustomAnchorSetter::HandleOnOrientationChanged(ScreenOrientation)
{
    // The detector's own value decides, whatever the event carried.
    const bool landscape = CurrentOrientation() == ScreenOrientation::LandscapeLeft;
    RectTransform& currentRect = OwnRect();
    currentRect.SetAnchorMax(landscape ? Anchor_max_L : Anchor_max_P);
    currentRect.SetAnchorMin(landscape ? Anchor_min_L : Anchor_min_P);
    // The anchors come first because offsets, position and size are measured from them. Position
    // and size are written after the offsets, so they have the last word when several flags are
    // set.
    if (doUpdateOffset) {
        currentRect.SetOffsetMax(landscape ? offsetMax_L : offsetMax_P);
        currentRect.SetOffsetMin(landscape ? offsetMin_L : offsetMin_P);
    }
    if (doUpdatePivot)
        currentRect.SetPivot(landscape ? Pivot_L : Pivot_P);
    if (doUpdatePosition)
        currentRect.SetAnchoredPosition(landscape ? Position_L : Position_P);
    // With only this flag set, landscape writes Anchor_max_L, Anchor_min_L and size_L, and the
    // other stored values go unused.
    if (doUpdateSizeDelta)
        currentRect.SetSizeDelta(landscape ? size_L : size_P);
}

const PropertyTable& CustomAnchorSetter::Properties()
{
    using P = PropertyOf<CustomAnchorSetter>;
    static const PropertyTable table {
        P::Field("doUpdatePosition", &CustomAnchorSetter::doUpdatePosition),
        P::Field("doUpdateOffset", &CustomAnchorSetter::doUpdateOffset),
        P::Field("doUpdatePivot", &CustomAnchorSetter::doUpdatePivot),
        P::Field("doUpdateSizeDelta", &CustomAnchorSetter::doUpdateSizeDelta),
        P::Field("Anchor_min_P", &CustomAnchorSetter::Anchor_min_P),
        P::Field("Anchor_max_P", &CustomAnchorSetter::Anchor_max_P),
        P::Field("Pivot_P", &CustomAnchorSetter::Pivot_P),
        P::Field("Position_P", &CustomAnchorSetter::Position_P),
        P::Field("size_P", &CustomAnchorSetter::size_P),
        P::Field("offsetMax_P", &CustomAnchorSetter::offsetMax_P),
        P::Field("offsetMin_P", &CustomAnchorSetter::offsetMin_P),
        P::Field("Anchor_min_L", &CustomAnchorSetter::Anchor_min_L),
        P::Field("Anchor_max_L", &CustomAnchorSetter::Anchor_max_L),
        P::Field("Pivot_L", &CustomAnchorSetter::Pivot_L),
        P::Field("Position_L", &CustomAnchorSetter::Position_L),
        P::Field("size_L", &CustomAnchorSetter::size_L),
        P::Field("offsetMax_L", &CustomAnchorSetter::offsetMax_L),
        P::Field("offsetMin_L", &CustomAnchorSetter::offsetMin_L),
    };
    return table;
}

} // namespace tessivo
