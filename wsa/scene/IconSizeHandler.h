#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Shrinks the icon area of a narrow landscape window.
class IconSizeHandler final : public Component {
public:
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
