#pragma once

#include "core/Math.h"
#include "engine/Component.h"

namespace tessivo {

// A view onto the screen. Its viewport is normalised: (0, 0, 1, 1) is the
// whole screen, origin bottom-left.
class Camera final : public Component {
public:
    Rect rect { 0, 0, 1, 1 };
};

} // namespace tessivo
