#pragma once

#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/UiChanges.h"

namespace tessivo {

// Clips its children's drawing and raycasts to its rect; needs no graphic.
class RectMask2D final : public Component {
public:
    static const PropertyTable& Properties();

protected:
    void OnEnable() override { UiChanges::Mark(); }
    void OnDisable() override { UiChanges::Mark(); }
};

} // namespace tessivo
