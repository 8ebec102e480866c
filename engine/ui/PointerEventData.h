#pragma once

#include "core/Handle.h"
#include "core/Math.h"
#include "engine/GameObject.h"

namespace tessivo {

// One pointer's state as the event system hands it to handlers. Positions are
// screen pixels (origin top-left, y down), as the platform reports them.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position {};
    Vec2 delta {};          // since the previous event of this pointer
    Vec2 pressPosition {};
    Vec2 scrollDelta {};
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;      // a handler may mark the event as taken
    bool pressed = false;   // between down and up

    Ref<GameObject> pointerCurrent;    // the object under the pointer at this event
    Ref<GameObject> pointerPressRaycast; // the object under the pointer when it went down
    Ref<GameObject> pointerPress;      // the object that took the down (or the click)
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;       // the object that takes the drag

    GameObject* CurrentObject() const { return pointerCurrent.Get(); }
    GameObject* PressObject() const { return pointerPress.Get(); }
    GameObject* DragObject() const { return pointerDrag.Get(); }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

} // namespace tessivo
