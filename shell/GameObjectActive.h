#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

// A part that only belongs while its screen is on top: enabled under another
// top screen, it deactivates its object.
class GameObjectActive final : public Component {
public:
    Link<GameObject> screen;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
