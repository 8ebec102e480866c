#pragma once

#include "core/Math.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

namespace tessivo {

// On a canvas with a scaler: the reference resolution of the screen stack's
// canvas and its own weight between fitting the reference width (0) and
// height (1), per orientation and the game's orientation policy.
class OrientationChangedTrigger final : public OrientationFollower {
public:
    static const PropertyTable& Properties();

    // Our screens are laid out on a 720 x 1280 portrait canvas.
    static constexpr Vec2 kPortraitReference { 720, 1280 };
    static constexpr Vec2 kLandscapeReference { 1280, 720 };
    static constexpr float kTallRatio = 1.8f;

    float screenAspectRatio = 0;

private:
    ScreenOrientation m_applied = ScreenOrientation::AutoRotation; // none yet
    Connections m_resized;

protected:
    void ApplyOnEnable() override;
    void OnDisable() override;
    void Start() override;
    void HandleOnOrientationChanged(ScreenOrientation orientation) override;

private:
    void WindowReshaped();
    void SetMatch(float match);
    static void SetStackReference(Vec2 reference);
};

} // namespace tessivo
