#pragma once

#include "core/Event.h"
#include "core/Math.h"

namespace tessivo {

// A swipe of the first pointer: where it went down and where it came up, in
// screen pixels. The event system raises both as it takes the pointer's
// events, whatever the pointer is over.
class SwipeGesture {
public:
    static inline Event<Vec2> s_start, s_end; // raised by the event system only
    static inline Sink<Vec2> OnSwipeStart { s_start };
    static inline Sink<Vec2> OnSwipeEnd { s_end };
};

} // namespace tessivo
