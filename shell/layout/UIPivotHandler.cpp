/*
 * Turns a named preset into a pivot and two anchors and writes them to the object's rectangle when
 * the orientation changes. ValuesOf holds the table; the handler picks one of two configured
 * presets and applies its values, and the property table lets both be chosen by name.
 */
#include "shell/layout/UIPivotHandler.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

// Each row reads pivot, anchorMin, anchorMax, with x from left to right and y from bottom to top.
// In the nine point presets all three are equal: TopRight is (1, 1) throughout.
AnchorPresetValues ValuesOf(AnchorPreset preset)
{
    switch (preset) {
    case AnchorPreset::TopLeft: return { { 0, 1 }, { 0, 1 }, { 0, 1 } };
    case AnchorPreset::TopCenter: return { { 0.5f, 1 }, { 0.5f, 1 }, { 0.5f, 1 } };
    case AnchorPreset::TopRight: return { { 1, 1 }, { 1, 1 }, { 1, 1 } };
    case AnchorPreset::MiddleLeft: return { { 0, 0.5f }, { 0, 0.5f }, { 0, 0.5f } };
    case AnchorPreset::MiddleCenter: return { { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f } };
    case AnchorPreset::MiddleRight: return { { 1, 0.5f }, { 1, 0.5f }, { 1, 0.5f } };
    case AnchorPreset::BottomLeft: return { { 0, 0 }, { 0, 0 }, { 0, 0 } };
    case AnchorPreset::BottomCenter: return { { 0.5f, 0 }, { 0.5f, 0 }, { 0.5f, 0 } };
    case AnchorPreset::BottomRight: return { { 1, 0 }, { 1, 0 }, { 1, 0 } };
    // From here the anchors differ along the stretched axis, running 0 to 1, and the pivot sits at
    // its middle: TopStretch spans x 0 to 1 at y 1, with pivot (0.5, 1).
    case AnchorPreset::TopStretch: return { { 0.5f, 1 }, { 0, 1 }, { 1, 1 } };
    case AnchorPreset::CenterHorizontalStretch: return { { 0.5f, 0.5f }, { 0, 0.5f }, { 1, 0.5f } };
    case AnchorPreset::BottomStretch: return { { 0.5f, 0 }, { 0, 0 }, { 1, 0 } };
    case AnchorPreset::LeftStretch: return { { 0, 0.5f }, { 0, 0 }, { 0, 1 } };
    case AnchorPreset::RightStretch: return { { 1, 0.5f }, { 1, 0 }, { 1, 1 } };
    case AnchorPreset::CenterVerticleStretch: return { { 0.5f, 0.5f }, { 0.5f, 0 }, { 0.5f, 1 } };
    case AnchorPreset::FullStretch: return { { 0.5f, 0.5f }, { 0, 0 }, { 1, 1 } };
    }
    // Reached only by a value outside the enum, which is treated as TopLeft.
    return ValuesOf(AnchorPreset::TopLeft);
}

void UIPivotHandler::Awake()
{
    // The handler takes its rectangle by reference through OwnRect and has no check of its own.
    if (!Owner().GetComponent<RectTransform>())
        Destroy(); // nothing to lay out
}

void UIPivotHandler::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    if (!Decided(orientation))
        return;
    const AnchorPresetValues v = ValuesOf(orientation == ScreenOrientation::LandscapeLeft ? landscapePivot : portraitPivot);
    RectTransform& rect = OwnRect();
    rect.SetAnchorMin(v.anchorMin);
    rect.SetAnchorMax(v.anchorMax);
    rect.SetPivot(v.pivot);
}

const PropertyTable& UIPivotHandler::Properties()
{
    using P = PropertyOf<UIPivotHandler>;
    // Listed in the enum's order, one name per preset; keep both in step when adding one.
    static const std::vector<std::string> presets { "TopLeft", "TopCenter", "TopRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
        "BottomLeft", "BottomCenter", "BottomRight", "TopStretch", "CenterHorizontalStretch", "BottomStretch", "LeftStretch",
        "RightStretch", "CenterVerticleStretch", "FullStretch" };
    static const PropertyTable table {
        P::Choice("landscapePivot", [](const UIPivotHandler& h) { return h.landscapePivot; }, [](UIPivotHandler& h, AnchorPreset p) { h.landscapePivot = p; }, presets),
        P::Choice("portraitPivot", [](const UIPivotHandler& h) { return h.portraitPivot; }, [](UIPivotHandler& h, AnchorPreset p) { h.portraitPivot = p; }, presets),
    };
    return table;
}

} // namespace tessivo
