#pragma once

#include "engine/Tween.h"
#include "engine/TweenHandle.h"

#include <functional>

namespace tessivo {

// A handle to a timeline of tweens and callbacks that plays as one tween: it
// has its own id, delay, loops, target and callbacks. A tween placed in a
// sequence is played by it from then on; set it up before placing it, as its
// delay, duration and loops fix its place on the timeline.
class TweenSequence : public TweenHandle<TweenSequence> {
public:
    TweenSequence() = default;

    TweenSequence& Append(Tween tween);              // after everything so far
    TweenSequence& Join(Tween tween);                // with the last appended tween
    TweenSequence& Insert(float at, Tween tween);    // at a time of the timeline
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float at, std::function<void()> callback);

    float Duration() const; // one loop, without the sequence's own delay

private:
    friend class TweenManager;
    using TweenHandle::TweenHandle;
};

} // namespace tessivo
