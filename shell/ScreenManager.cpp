/*
 * Turns the screen size and safe area into a camera viewport, edge insets and an aspect ratio. The
 * Screen is read again on each call, so results follow a rotation or resize. What lasts between
 * calls is the notch flag and the saved rectangle, and here only GetSafeAreaCameraRect updates
 * them.
 */
#include "shell/ScreenManager.h"

#include "core/Log.h"
#include "engine/ui/Screen.h"
#include "shell/OrientationDetector.h"

#include <cstdio>

namespace tessivo {

Rect ScreenManager::GetSafeArea() { return Screen::SafeArea(); }

std::string ScreenManager::ToText(const Rect& r)
{
    char text[96];
    // Text that does not fit is cut, and the result still ends with a null.
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
    return text;
}

Rect ScreenManager::GetSafeAreaCameraRect()
{
    Rect safe = GetSafeArea();
    const float W = float(Screen::Width());
    const float H = float(Screen::Height());
    // A window's safe area is the whole window; only a cut one is worth the error log's attention.
    if (safe == Rect { 0, 0, W, H })
        Log::Info("!!!!! GetSafeAreaCameraRect :: ", ToText(safe), " : ", Screen::Width(), " : ", Screen::Height());
    else
        Log::Error("!!!!! GetSafeAreaCameraRect :: ", ToText(safe), " : ", Screen::Width(), " : ", Screen::Height());
    // An inset at the right or top alone leaves x and y at zero and does not count as a notch.
    if (safe.x > 0 || safe.y > 0) {
        isDeviceWithNotch = true;
        if (safe.y > 0)
            SavedsafeArea_PortraitupsideDown = safe;
    }
    // On a 1000 by 2000 portrait screen with the safe area (0, 100, 1000, 1800), the viewport is
    // (0, 0, 1, 0.9); upside down its y becomes 0.05.
    const bool upsideDown = isDeviceWithNotch && Screen::Orientation() == ScreenOrientation::PortraitUpsideDown;
    if (upsideDown)
        safe = SavedsafeArea_PortraitupsideDown;
    const OrientationDetector* detector = OrientationDetector::Instance();
    // With W at 2000, x at 100 and a safe width of 1900, the width goes from 0.95 to 0.9, leaving
    // 0.05 on both sides.
    const bool landscapeLeft = detector && detector->currentOrientation == ScreenOrientation::LandscapeLeft;
    // In landscape-left the width loses the left inset twice, which keeps the
    // margins equal when only the left side is cut.
    return { safe.x / W, upsideDown ? safe.y / H : 0, landscapeLeft ? safe.width / W - safe.x / W : safe.width / W, safe.height / H };
}

int ScreenManager::GetScreenHeight(bool safeHeight) { return safeHeight ? int(GetSafeArea().height) : Screen::Height(); }
int ScreenManager::GetScreenWidth(bool safeWidth) { return safeWidth ? int(GetSafeArea().width) : Screen::Width(); }
int ScreenManager::GetSafeAreaLeft() { return int(GetSafeArea().x); }
int ScreenManager::GetSafeAreaTop() { return int(GetSafeArea().y); }

int ScreenManager::GetSafeAreaRight()
{
    // One reading serves both parts, which are cut to whole pixels before subtracting.
    const Rect safe = GetSafeArea();
    return Screen::Width() - int(safe.width) - int(safe.x);
}

int ScreenManager::GetSafeAreaBottom()
{
    const Rect safe = GetSafeArea();
    return Screen::Height() - int(safe.height) - int(safe.y);
}

float ScreenManager::GetChangedAspect()
{
    // A 1000 by 2000 screen with a safe area of 1000 by 1800 gives 2 / 1.8, about 1.11; an uncut
    // screen gives 1.
    const Rect safe = GetSafeArea();
    const float W = float(Screen::Width()), H = float(Screen::Height());
    const float safeW = float(int(safe.width)), safeH = float(int(safe.height));
    return H > W ? (H / W) / (safeH / safeW) : (W / H) / (safeW / safeH);
}

} // namespace tessivo
