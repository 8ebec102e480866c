#pragma once

namespace tessivo {

class Component;
class GameObject;
class RectTransform;

// A copy of `source` under `parent`, at scale 1 and the size of `target`, that flies from where `from` stands
// to `target` in `seconds` on a tween of `owner` and is gone on arrival. The copy, shown.
GameObject* FlyCopy(Component& owner, const GameObject& source, GameObject& parent, const RectTransform& from,
                    const RectTransform& target, float seconds);

} // namespace tessivo
