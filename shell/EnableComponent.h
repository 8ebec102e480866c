#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Animator;

// Switches an animator on a while after every enable (at once with no delay).
class EnableComponent final : public Component {
public:
    Link<Animator> component;
    float delay = 0;

    void SetEnableComponent();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
