#include "shell/layout/UIPopup.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

void UIPopup::ApplyOnEnable() { StartRoutine("ApplyNextFrame", ApplyNextFrame()); }

Routine UIPopup::ApplyNextFrame()
{
    co_await Wait::NextFrame();
    HandleOnOrientationChanged(CurrentOrientation());
}

void UIPopup::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    if (!Decided(orientation))
        return;
    RectTransform& rect = OwnRect();
    if (doUpdateScale)
        rect.SetLocalScale(orientation == ScreenOrientation::LandscapeLeft ? LandscapeScale : PortraitScale);
    if (!doEnableStretch)
        return;
    const Vec3 s = rect.LocalScale();
    const float dx = s.x - 1, dy = s.y - 1, dz = s.z - 1;
    if (dx * dx + dy * dy + dz * dz < 1e-10f) {
        rect.SetOffsetMax({ 0, 0 });
        rect.SetOffsetMin({ 0, 0 });
        return;
    }
    // The horizontal offsets come from the screen's height and the vertical
    // scale, the vertical ones from its width and the horizontal scale: the
    // popup's scaled frame then still covers the screen when it is turned.
    const float W = float(Screen::Width()), H = float(Screen::Height());
    rect.SetOffsetMax({ s.y * H, s.x * W });
    rect.SetOffsetMin({ -(s.y * H), -(s.x * W) });
}

const PropertyTable& UIPopup::Properties()
{
    using P = PropertyOf<UIPopup>;
    static const PropertyTable table {
        P::Field("doUpdateScale", &UIPopup::doUpdateScale),
        P::Field("LandscapeScale", &UIPopup::LandscapeScale),
        P::Field("PortraitScale", &UIPopup::PortraitScale),
        P::Field("doEnableStretch", &UIPopup::doEnableStretch),
    };
    return table;
}

} // namespace tessivo
