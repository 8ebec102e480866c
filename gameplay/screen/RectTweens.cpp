#include "gameplay/screen/RectTweens.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tessivo::RectTweens {

namespace {
template <typename T, typename Owner, typename Get, typename Set>
Tween Of(Owner& owner, Get get, Set set, T to, float seconds)
{
    Ref<Owner> ref(&owner);
    return owner.GetScene()
        .Tweens()
        .template To<T>([ref, get] { return ref ? get(*ref) : T {}; },
                        [ref, set](T v) {
                            if (ref)
                                set(*ref, v);
                        },
                        to, seconds)
        .SetTarget(owner.Owner().Id());
}
} // namespace

Tween AnchoredPosition(RectTransform& rect, Vec2 to, float seconds)
{
    return Of<Vec2>(rect, [](RectTransform& r) { return r.AnchoredPosition(); }, [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); },
                    to, seconds);
}

Tween WorldPosition(RectTransform& rect, Vec2 to, float seconds)
{
    return Of<Vec2>(rect, [](RectTransform& r) { return r.WorldPosition(); }, [](RectTransform& r, Vec2 v) { r.SetWorldPosition(v); },
                    to, seconds);
}

Tween WorldPath(RectTransform& rect, std::vector<Vec2> points, float seconds)
{
    Ref<RectTransform> ref(&rect);
    return rect.GetScene()
        .Tweens()
        .Path([ref] { return ref ? ref->WorldPosition() : Vec2 {}; },
              [ref](Vec2 v) {
                  if (ref)
                      ref->SetWorldPosition(v);
              },
              std::move(points), seconds)
        .SetTarget(rect.Owner().Id());
}

Tween Scale(RectTransform& rect, float to, float seconds)
{
    return Of<Vec3>(rect, [](RectTransform& r) { return r.LocalScale(); }, [](RectTransform& r, Vec3 v) { r.SetLocalScale(v); },
                    Vec3 { to, to, 1 }, seconds);
}

Tween Rotation(RectTransform& rect, float degrees, float seconds)
{
    return Of<float>(rect, [](RectTransform& r) { return r.Rotation(); }, [](RectTransform& r, float v) { r.SetRotation(v); }, degrees,
                     seconds);
}

Tween Fill(Image& image, float to, float seconds)
{
    return Of<float>(image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, to, seconds);
}

} // namespace tessivo::RectTweens
