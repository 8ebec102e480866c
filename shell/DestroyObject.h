#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// An effect's own lifetime: Delay seconds after every enable it goes back to
// the particle pool (which keeps it Delay seconds more), or, without the pool,
// it is destroyed after twice Delay.
class DestroyObject final : public Component {
public:
    float Delay = 1;
    bool despawn = true;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
