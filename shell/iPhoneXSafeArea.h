#pragma once

#include "core/Math.h"
#include "engine/Component.h"

namespace tessivo {

class Camera;

// Keeps its camera's viewport inside the screen's safe area, following the
// safe area as it changes (a rotation, a cut-out that the system hides).
class iPhoneXSafeArea final : public Component {
public:
    Rect safeArea {};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    Camera* thisCamera = nullptr;
};

} // namespace tessivo
