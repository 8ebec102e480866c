#pragma once

#include "core/Math.h"

namespace tessivo {

// The window or device screen in pixels, as the platform last reported it.
// The safe area uses bottom-left origin, y up, like the device APIs report it.
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static void SetSize(int width, int height);
    static Rect SafeArea() { return s_safeAreaSet ? s_safeArea : Rect { 0, 0, float(s_width), float(s_height) }; }
    static void SetSafeArea(Rect area) { s_safeArea = area; s_safeAreaSet = true; }
    static void ClearSafeArea() { s_safeAreaSet = false; }
    static float Dpi() { return s_dpi; }
    static void SetDpi(float dpi) { s_dpi = dpi; }
    static void Reset();

private:
    static inline int s_width = 720;
    static inline int s_height = 1280;
    static inline Rect s_safeArea {};
    static inline bool s_safeAreaSet = false;
    static inline float s_dpi = 160;
};

} // namespace tessivo
