#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

class RectTransform;

// Keeps its settings for the templates; on this build it changes nothing.
class WSA_ChangeScale final : public Component {
public:
    float startAspectRation = 0;
    Vec3 lowerAspectionScale {};
    Vec3 setDefaultScale { 1, 1, 1 };
    float setDelay = 0;
    RectTransform* currentRect = nullptr;

    void OnScreenSizeChanged() {}

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
