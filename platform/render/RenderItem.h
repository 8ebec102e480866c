#pragma once

#include "core/Math.h"
#include "platform/text/TextRasterizer.h"

#include <string>

namespace tessivo {

// One thing to draw, in screen pixels with the origin at the top left. The UI
// draw list is turned into these; tests and benchmarks build them by hand.
struct RenderItem {
    enum class Kind { Image, Text };
    enum class ImageType { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class FillOrigin { Bottom, Right, Top, Left }; // radial: where the sweep starts
    enum class VAlign { Top, Middle, Bottom };

    Kind kind = Kind::Image;
    // Corners: top-left, top-right, bottom-right, bottom-left.
    Vec2 quad[4];
    Color color;
    bool clipped = false;
    Rect clip; // x, y: top-left corner here

    // Images. No sprite: a plain rectangle of the colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    float borderScale = 1; // screen pixels per sprite pixel for nine-slice borders
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Bottom; // horizontal: Left/Right; vertical: Bottom/Top
    float fillAmount = 1;
    bool fillClockwise = true;
    float grey = 0; // 0: own colours, 1: fully greyed out
    Rect uv { 0, 0, 1, 1 }; // raw images: the part of the picture shown (x, y from the top left)
    // Drawn at a size that changes from frame to frame (a particle growing as it fades): its picture is made
    // at a few sizes and stretched to the one drawn, not made anew for every size in pixels.
    bool sizeVaries = false;

    // Texts: style.size is in screen pixels.
    std::string text;
    TextStyle style;
    VAlign vAlign = VAlign::Middle;

    static RenderItem Box(Rect screen, Color color, std::string sprite = {});
    static RenderItem Label(Rect screen, std::string text, int size, Color color);
    bool AxisAligned() const;
    Rect Bounds() const;
};

} // namespace tessivo
