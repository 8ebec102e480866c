#pragma once

#include "core/Math.h"
#include "engine/ui/Affine2D.h"

#include <array>
#include <vector>

namespace tessivo {

class Canvas;
class Component;
class Graphic;
class ParticleEmitter;
class Scene;

// One visible graphic or emitter, as the draw list and the raycaster see it.
struct UiVisual {
    Graphic* graphic = nullptr;
    ParticleEmitter* emitter = nullptr;
    Canvas* canvas = nullptr;      // the nearest canvas (its raycaster decides hits)
    const Component* raycaster = nullptr; // that canvas's GraphicRaycaster, if it has one
    Canvas* rootCanvas = nullptr;
    int sortingOrder = 0;
    Affine2D toWorld;
    Rect rect;                     // in its own space
    std::array<Vec2, 4> world {};
    float groupAlpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip {};                  // world
    float scale = 1;               // the root canvas's pixels per canvas unit
    Rect area {};                  // the root canvas's part of the screen, pixels, origin top-left

    // A point of the screen (pixels, y down) in world space (canvas units, y up).
    Vec2 FromScreen(Vec2 screen) const { return { (screen.x - area.x) / scale, (area.y + area.height - screen.y) / scale }; }
};

// Walks every enabled root canvas of the scene in draw order.
std::vector<UiVisual> WalkUi(const Scene& scene);

} // namespace tessivo
