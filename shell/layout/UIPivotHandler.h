#pragma once

#include "core/Math.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

namespace tessivo {

// The sixteen anchor presets: nine points, then the stretches along one or both axes.
enum class AnchorPreset {
    TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight,
    TopStretch, CenterHorizontalStretch, BottomStretch, LeftStretch, RightStretch, CenterVerticleStretch, FullStretch
};

struct AnchorPresetValues {
    Vec2 pivot, anchorMin, anchorMax;
};
AnchorPresetValues ValuesOf(AnchorPreset preset);

// Anchors and pivot of its rectangle from a preset per orientation; size and
// position stay as they are.
class UIPivotHandler final : public OrientationFollower {
public:
    static const PropertyTable& Properties();

    AnchorPreset landscapePivot = AnchorPreset::TopLeft;
    AnchorPreset portraitPivot = AnchorPreset::TopLeft;

protected:
    void Awake() override;
    void HandleOnOrientationChanged(ScreenOrientation orientation) override;
};

} // namespace tessivo
