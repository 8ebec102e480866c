/*
 * Clones an object under a parent, moves the clone in a straight line from one rectangle to
 * another, then destroys it. The returned pointer is valid only until the flight ends.
 */
#include "shell/FlyingCopy.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

GameObject* FlyCopy(Component& owner, const GameObject& source, GameObject& parent, const RectTransform& from,
                    const RectTransform& target, float seconds)
{
    GameObject* copy = owner.GetScene().Instantiate(source, &parent, "FlyingCoin");
    RectTransform& rect = RectOf(*copy);
    rect.SetLocalScale({ 1, 1, 1 });
    rect.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    rect.SetSizeDelta(target.Size());
    rect.SetWorldPosition(from.WorldPosition());
    // Read back after the world position is set, so both ends of the path are in the parent's
    // local space. The target is sampled once, and later moves do not bend the path.
    const Vec2 start = rect.LocalPosition();
    const Vec2 end = RectOf(parent).InverseTransformPoint(target.WorldPosition());
    copy->SetActive(true);
    owner.TweenFromTo(0, 1, seconds, [ref = Ref<GameObject>(copy), start, end](float t) {
        // The copy may be destroyed mid-flight, hence the check. From (0, 0) to (100, 40), t =
        // 0.25 gives (25, 10).
        if (GameObject* c = ref.Get())
            RectOf(*c).SetLocalPosition(start + (end - start) * t);
    }).OnComplete([ref = Ref<GameObject>(copy)] {
        if (GameObject* c = ref.Get())
            c->Destroy();
    });
    return copy;
}

} // namespace tessivo
