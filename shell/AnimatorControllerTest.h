#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// The achievement banner's timing: a second after every enable its animator
// starts with "OnlyReach" set; after its stay it hides with "Reach_Hide", or,
// for a full achievement, first with "Achive_Hide" and a second stay.
class AnimatorControllerTest final : public Component {
public:
    bool OnlyReach = true;

    void ExitFromAnim();
    void DisableAnimation();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    Routine EnableAnimation();
};

} // namespace tessivo
