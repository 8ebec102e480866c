#pragma once

#include "core/Math.h"

#include <string>

namespace tessivo {

// What the UI model needs to know about a sprite: its size and nine-slice
// border in pixels (left, bottom, right, top) and pixels per unit.
struct SpriteInfo {
    std::string name;
    float width = 0;
    float height = 0;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100;

    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    // Size in canvas units at the canvas's reference 100 pixels per unit.
    Vec2 NativeSize() const { return { width * 100 / pixelsPerUnit, height * 100 / pixelsPerUnit }; }
};

} // namespace tessivo
