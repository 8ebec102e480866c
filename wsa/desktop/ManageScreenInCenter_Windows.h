#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Keeps its settings for the templates; on this build it changes nothing.
class ManageScreenInCenter_Windows final : public Component {
public:
    static constexpr double kDelay = 0.2;

    Vec2 anchorMaxValue {}, anchorMinValue {}, sizeDeltaValue {};
    int calls = 0; // how often ScreenInCenter ran

    void ScreenInCenter() { ++calls; }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
