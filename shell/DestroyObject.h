#pragma once

#include "engine/Component.h"

namespace tessivo {

// An effect's own lifetime: Delay seconds after every enable it goes back to
// the particle pool (which keeps it Delay seconds more), or, without the pool,
// it is destroyed after twice Delay.
class DestroyObject final : public Component {
public:
    float Delay = 1;
    bool despawn = true;

    Component* CloneTo(GameObject& target) const override;

protected:
    void OnEnable() override;
};

} // namespace tessivo
