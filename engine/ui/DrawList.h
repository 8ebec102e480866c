#pragma once

#include "core/Handle.h"
#include "core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessivo {

class Canvas;
class Scene;

// One thing to draw, in back-to-front order. Corners are lower-left, upper-left,
// upper-right, lower-right; world corners are canvas units (y up), screen
// corners pixels (y down). The colour already carries CanvasGroup alpha and
// the render alpha of cross-fades.
struct DrawItem {
    enum class Kind { Image, RawImage, Text, Particle };
    Kind kind = Kind::Image;
    ObjectId source;       // the graphic or emitter
    int sortingOrder = 0;  // of the canvas it is drawn with
    std::array<Vec2, 4> world {};
    std::array<Vec2, 4> screen {};
    Color color;
    bool clipped = false;
    Rect clipWorld {};     // canvas units
    Rect clipScreen {};    // pixels, origin top-left, x/y the top-left corner
    std::string material;
    float materialParam = 0;

    // Image and RawImage
    std::string sprite;    // sprite name (Image) or texture name (RawImage)
    ImageType imageType = ImageType::Simple;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0; // sliced, sprite pixels
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    Rect uv { 0, 0, 1, 1 };

    // Text: lines with their boxes in world units (the renderer scales by scaleFactor).
    std::string font;
    int fontSize = 0;      // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color outlineColor;
    float outlineWidth = 0;
    Color shadowColor;
    Vec2 shadowOffset {}; // world units, y up; 0: no shadow
    std::vector<TextLine> lines;

    float scaleFactor = 1; // pixels per canvas unit
};

struct DrawList {
    std::vector<DrawItem> items;
    // Changes whenever anything drawn changes; equal signatures draw the same frame.
    std::uint64_t signature = 0;
};

// Every visible graphic and particle of every enabled root canvas of the scene,
// in draw order: canvases by sorting order (nested canvases that override
// sorting sort on their own), then the tree depth first in sibling order.
DrawList BuildDrawList(const Scene& scene);
// The same into a list kept from frame to frame, whose room it reuses.
void BuildDrawList(const Scene& scene, DrawList& list);

} // namespace tessivo
