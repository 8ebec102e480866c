#pragma once

#include "core/Math.h"

#include <string>

namespace tessivo {

// Safe-area and aspect helpers over the screen as it is now. Rectangles are in
// screen pixels, origin bottom-left, y up. Once a notch has been seen (a safe
// area inset from the left or bottom) it is remembered for the whole run, and
// an upside-down portrait screen keeps using the last safe area with a bottom
// inset.
class ScreenManager {
public:
    static inline bool isDeviceWithNotch = false;
    static inline Rect SavedsafeArea_PortraitupsideDown {};

    static Rect GetSafeArea();
    // The camera viewport, normalised, that keeps the picture inside the safe area.
    static Rect GetSafeAreaCameraRect();
    static int GetScreenHeight(bool safeHeight);
    static int GetScreenWidth(bool safeWidth);
    static int GetSafeAreaLeft();
    static int GetSafeAreaTop();    // the inset above the bottom edge, in the bottom-left coordinates
    static int GetSafeAreaRight();
    static int GetSafeAreaBottom(); // the inset below the top edge
    // The screen's long-to-short ratio over the safe area's, along the same axes.
    static float GetChangedAspect();

    static std::string ToText(const Rect& r);
};

} // namespace tessivo
