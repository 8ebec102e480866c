/*
 * Keeps the screen's size, safe area and wanted rotation in static members shared by the whole
 * program. The size and safe area setters call UiChanges::Mark after storing, while rotation
 * requests go out through a handler instead. The safe area is worked out on each read, from a
 * fixed rectangle or from edge insets, whichever was set last.
 */
#include "engine/ui/Screen.h"

#include "engine/ui/UiChanges.h"

#include <algorithm>

namespace tessivo {

const char* ToString(ScreenOrientation orientation)
{
    switch (orientation) {
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    return "?";
}

void Screen::SetSize(int width, int height)
{
    // A minimised window reports zero; keep a usable size so scale factors stay finite.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    // An unchanged size returns before Mark, so repeated reports of the same size do not count as
    // a change.
    if (width == s_width && height == s_height)
        return;
    s_width = width;
    s_height = height;
    UiChanges::Mark();
}

Rect Screen::SafeArea()
{
    const float W = float(s_width), H = float(s_height);
    if (s_insetsSet) {
        // On a 1080 x 1920 screen, insets of 90 at the top and 30 at the bottom give { 0, 30,
        // 1080, 1800 }. Insets larger than the screen give a zero size, not a negative one.
        const auto [left, top, right, bottom] = s_insets;
        return { left, bottom, std::max(0.f, W - left - right), std::max(0.f, H - top - bottom) };
    }
    return s_safeAreaSet ? s_safeArea : Rect { 0, 0, W, H };
}

void Screen::SetSafeArea(Rect area)
{
    s_safeArea = area;
    s_safeAreaSet = true;
    // SafeArea checks the insets first, so a flag left on here would hide the new rectangle.
    s_insetsSet = false;
    UiChanges::Mark();
}

void Screen::SetSafeInsets(float left, float top, float right, float bottom)
{
    s_insets[0] = left;
    s_insets[1] = top;
    s_insets[2] = right;
    s_insets[3] = bottom;
    s_insetsSet = true;
    s_safeAreaSet = false;
    UiChanges::Mark();
}

void Screen::ClearSafeArea()
{
    s_safeAreaSet = false;
    s_insetsSet = false;
    UiChanges::Mark();
}

ScreenOrientation Screen::Orientation()
{
    if (s_reported)
        return *s_reported;
    // A square screen counts as portrait.
    return s_width > s_height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetOrientation(ScreenOrientation requested)
{
    s_requested = requested;
    RotationChanged();
}

void Screen::SetAutorotation(Autorotate allowed)
{
    s_autorotate = allowed;
    RotationChanged();
}

void Screen::RotationChanged()
{
    if (s_rotationHandler)
        s_rotationHandler();
}

void Screen::Reset()
{
    s_width = 720;
    s_height = 1280;
    s_safeAreaSet = false;
    s_insetsSet = false;
    s_dpi = 160;
    s_reported.reset();
    s_requested = ScreenOrientation::AutoRotation;
    s_autorotate = {};
    UiChanges::Mark();
}

} // namespace tessivo
