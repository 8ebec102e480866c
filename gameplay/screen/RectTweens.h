#pragma once

#include "core/Math.h"
#include "engine/Tween.h"
#include "engine/TweenPath.h"

#include <vector>

namespace tessivo {

class RectTransform;

// Tweens of a rectangle's place in world space, which is no declared
// property: a token's flight across the screen. Each is bound to the object
// it moves, so it dies with it and never touches a freed one.
namespace RectTweens {
Tween WorldPosition(RectTransform& rect, Vec2 to, float seconds);
// From where it is when the tween starts, along a curve (or straight lines) through the points.
Tween WorldPath(RectTransform& rect, std::vector<Vec2> points, float seconds, PathType type = PathType::CatmullRom);
} // namespace RectTweens

} // namespace tessivo
