#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// The dark backdrop of a screen: fades in when the screen opens, vanishes when
// it closes.
class FadeGameObjectAnim final : public Component {
public:
    void DoFadeInAnim();
    // Vanishes at once; the delay is kept for callers' sake.
    void DoFadeOutAnim(float delay);
    void DoFadeOutAnimWithDelay(float delay);
    void DoFade();

    static const PropertyTable& Properties();
};

} // namespace tessivo
