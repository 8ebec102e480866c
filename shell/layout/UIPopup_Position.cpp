#include "shell/layout/UIPopup_Position.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

// Once more after the first frame: a layout group above may have placed it meanwhile.
void UIPopup_Position::Start() { StartRoutine("ApplyAfterFirstFrame", ApplyAfterFirstFrame()); }

Routine UIPopup_Position::ApplyAfterFirstFrame()
{
    co_await Wait::NextFrame();
    UpdatePosition();
}

void UIPopup_Position::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    if (!doUpdatePosition || (orientation != ScreenOrientation::LandscapeLeft && orientation != ScreenOrientation::Portrait))
        return;
    OwnRect().SetAnchoredPosition(orientation == ScreenOrientation::LandscapeLeft ? LandscapePosition : PortraitPostion);
}

} // namespace tessivo
