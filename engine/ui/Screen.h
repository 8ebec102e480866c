#pragma once

#include "core/Math.h"

#include <functional>
#include <optional>

namespace tessivo {

// The device's numbering of screen orientations.
enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

const char* ToString(ScreenOrientation orientation);

// The orientations the screen may turn to on its own.
struct Autorotate {
    bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
    bool operator==(const Autorotate&) const = default;
};

// The window or device screen in pixels, as the platform last reported it.
// The safe area uses bottom-left origin, y up, like the device APIs report it.
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static void SetSize(int width, int height);
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    // A safe area kept as the pixels lost at each edge (a notch, rounded corners),
    // so it follows the window's size; all zero is the whole screen.
    static void SetSafeInsets(float left, float top, float right, float bottom);
    static void ClearSafeArea();
    // The long side over the short one.
    static float AspectRatio() { return float(s_width > s_height ? s_width : s_height) / float(s_width > s_height ? s_height : s_width); }
    static float Dpi() { return s_dpi; }
    static void SetDpi(float dpi) { s_dpi = dpi; }

    // Which way up the screen is shown: what the device reports when it said
    // (a phone held upside down), else the shape's (wider than tall is landscape).
    static ScreenOrientation Orientation();
    static void ReportOrientation(std::optional<ScreenOrientation> shown) { s_reported = shown; }

    // The rotation the app asks for: a fixed orientation, or AutoRotation
    // among the allowed ones. The platform is told through the handler; a
    // desktop window turns by swapping its sides and stops being resizable
    // while the orientation is fixed.
    static ScreenOrientation RequestedOrientation() { return s_requested; }
    static void SetOrientation(ScreenOrientation requested);
    static Autorotate AllowedAutorotation() { return s_autorotate; }
    static void SetAutorotation(Autorotate allowed);
    static void SetRotationHandler(std::function<void()> handler) { s_rotationHandler = std::move(handler); }

    static void Reset();

private:
    static void RotationChanged();

    static inline int s_width = 720;
    static inline int s_height = 1280;
    static inline Rect s_safeArea {};
    static inline bool s_safeAreaSet = false;
    static inline bool s_insetsSet = false;
    static inline float s_insets[4] {}; // left, top, right, bottom
    static inline float s_dpi = 160;
    static inline std::optional<ScreenOrientation> s_reported;
    static inline ScreenOrientation s_requested = ScreenOrientation::AutoRotation;
    static inline Autorotate s_autorotate {};
    static inline std::function<void()> s_rotationHandler;
};

} // namespace tessivo
