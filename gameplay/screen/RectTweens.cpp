/*
 * Builds tweens that read and write a rectangle's world position, and runs them on the tween
 * manager of the rectangle's scene.
 */
#include "gameplay/screen/RectTweens.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace tessivo::RectTweens {

Tween WorldPosition(RectTransform& rect, Vec2 to, float seconds)
{
    // The lambdas run on later frames, so they hold a Ref instead of the plain reference. Once the
    // rectangle is gone the getter gives a default Vec2 and the setter does nothing.
    Ref<RectTransform> ref(&rect);
    return rect.GetScene()
        .Tweens()
        .To<Vec2>([ref] { return ref ? ref->WorldPosition() : Vec2 {}; },
                  [ref](Vec2 v) {
                      if (ref)
                          ref->SetWorldPosition(v);
                  },
                  to, seconds)
        .SetTarget(rect.Owner().Id());
}

Tween WorldPath(RectTransform& rect, std::vector<Vec2> points, float seconds, PathType type)
{
    // Guarded like WorldPosition; the points are moved into the tween, so the caller's list need
    // not outlive this call.
    Ref<RectTransform> ref(&rect);
    return rect.GetScene()
        .Tweens()
        .Path([ref] { return ref ? ref->WorldPosition() : Vec2 {}; },
              [ref](Vec2 v) {
                  if (ref)
                      ref->SetWorldPosition(v);
              },
              std::move(points), seconds, type)
        .SetTarget(rect.Owner().Id());
}

} // namespace tessivo::RectTweens
