/*
 * Places the rectangle at one of two anchored positions, chosen by orientation. It is applied on
 * enable through the base, again a frame after Start, and on each orientation event.
 */
#include "shell/layout/UIPopup_Position.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

// Once more after the first frame: a layout group above may have placed it meanwhile.
void UIPopup_Position::Start() { StartRoutine("ApplyAfterFirstFrame", ApplyAfterFirstFrame()); }

Routine UIPopup_Position::ApplyAfterFirstFrame()
{
    co_await Wait::NextFrame();
    // The orientation is read after the wait, so a turn during that frame is respected.
    UpdatePosition();
}

void UIPopup_Position::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    // With the switch off, even a direct UpdatePosition leaves the rectangle alone.
    if (!doUpdatePosition || !Decided(orientation))
        return;
    OwnRect().SetAnchoredPosition(orientation == ScreenOrientation::LandscapeLeft ? LandscapePosition : PortraitPostion);
}

const PropertyTable& UIPopup_Position::Properties()
{
    using P = PropertyOf<UIPopup_Position>;
    static const PropertyTable table {
        P::Field("doUpdatePosition", &UIPopup_Position::doUpdatePosition),
        P::Field("LandscapePosition", &UIPopup_Position::LandscapePosition),
        P::Field("PortraitPostion", &UIPopup_Position::PortraitPostion),
    };
    return table;
}

} // namespace tessivo
