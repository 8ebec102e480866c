#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// A button that pops up to its full size whenever it is switched on, from
// whatever scale it was left at (the home screen's side buttons).
class PopInOnEnable final : public Component {
public:
    float duration = 0.3f;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
