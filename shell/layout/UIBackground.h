#pragma once

#include "core/Handle.h"
#include "engine/Property.h"
#include "shell/layout/OrientationFollower.h"

namespace tessivo {

class RectTransform;

// A square backdrop sized from its parent: the parent's height in portrait,
// its width (lowered by 100) in landscape. A turn re-sizes it five times over
// 0.6 s, as the parent itself settles into the new shape.
class UIBackground final : public OrientationFollower {
public:
    static const PropertyTable& Properties();

    static constexpr int kSizings = 5;
    static constexpr double kSizingStep = 0.15;

protected:
    void Awake() override;
    void ApplyOnEnable() override { HandleOnOrientationChanged(ScreenOrientation::Portrait); }
    void OnDisable() override;
    void HandleOnOrientationChanged(ScreenOrientation orientation) override;

private:
    void SetPortraitSize();
    void SetLandscapeSize();

    Ref<RectTransform> rect;
    Ref<RectTransform> parent_rect;
};

} // namespace tessivo
