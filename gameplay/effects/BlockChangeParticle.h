#pragma once

#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/Routine.h"

#include <string>

namespace tessivo {

// A short glow over a block that changes: its image takes the highlight
// material, fades in and out in 0.6 s, and the object goes.
class BlockChangeParticle final : public Component {
public:
    std::string highlight;

    static const PropertyTable& Properties();

protected:
    void Start() override;

private:
    Routine Glow();
};

} // namespace tessivo
