#pragma once

#include "engine/Ease.h"
#include "engine/TweenHandle.h"

namespace tessivo {

// A handle to one value tween, delayed call or path tween.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // The duration given at creation becomes a speed in units per second; the
    // duration is then the distance over the speed, measured when the tween starts.
    Tween& SetSpeedBased(bool speedBased = true);

private:
    friend class TweenManager;
    friend class TweenSequence;
    using TweenHandle::TweenHandle;
};

} // namespace tessivo
