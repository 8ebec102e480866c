#pragma once

#include "core/Math.h"
#include "engine/Tween.h"

#include <vector>

namespace tessivo {

class Image;
class RectTransform;

// The game screen's tweens of a rectangle's (or an image's) values. Each is
// bound to the object it moves, so it dies with it and never touches a freed one.
namespace RectTweens {
Tween AnchoredPosition(RectTransform& rect, Vec2 to, float seconds);
Tween WorldPosition(RectTransform& rect, Vec2 to, float seconds);
// From where it is when the tween starts, along a curve through the points.
Tween WorldPath(RectTransform& rect, std::vector<Vec2> points, float seconds);
Tween Scale(RectTransform& rect, float to, float seconds);
Tween Rotation(RectTransform& rect, float degrees, float seconds);
Tween Fill(Image& image, float to, float seconds);
} // namespace RectTweens

} // namespace tessivo
