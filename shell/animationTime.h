#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Starts its object's animator after DelayTime, or after a random 0.1 to
// 0.5 s, so that a row of decorations does not move in step.
class animationTime final : public Component {
public:
    float DelayTime = 0;
    bool isRandomize = false;

    static const PropertyTable& Properties();

protected:
    void Start() override;

private:
    Routine EnableAnimator();
};

} // namespace tessivo
