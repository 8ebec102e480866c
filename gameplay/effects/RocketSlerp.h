#pragma once

#include "core/Handle.h"
#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/Routine.h"

namespace tessivo {

class GameObject;

// An effect that flies from one point to another on a randomly bent path,
// its up axis turned along its flight. An effect that wants it calls
// startAnimation; nothing starts one by itself.
class RocketSlerp final : public Component {
public:
    float oldX = 0, oldY = 0;
    Vec3 startPos {}, endPos {};
    Vec3 startPosition {}, endPosition {};
    Vec3 bending { 0, -1, 0 };
    float timeToTravel = 1;
    float TimeDecreaseFactor = 0.65f;
    Ref<GameObject> BM;
    float angle = 0;

    static const PropertyTable& Properties();
    void startAnimation(Vec3 sPos, Vec3 ePos, GameObject* bm);
    Routine MoveToPosition();

protected:
    void Start() override;
    void Update() override;
};

} // namespace tessivo
