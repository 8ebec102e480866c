#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Per-child overrides for layout groups: sizes (negative: unset) and leaving the layout.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    static const PropertyTable& Properties();
};

} // namespace tessivo
