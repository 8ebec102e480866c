#pragma once

#include "core/Math.h"

#include <string>
#include <vector>

namespace tessivo {

enum class Key { Escape, Back, Return, Backspace, Delete, Left, Right, Home, End, Tab, Space, Count };

enum class PointerAction { Down, Move, Up, Cancel };

// One piece of input, in the order the platform gave them.
struct InputEvent {
    // Composition: the text an input method is still composing (shown, not yet typed); empty when it ends.
    enum class Kind { Pointer, Scroll, Text, Key, Composition } kind = Kind::Pointer;
    PointerAction action = PointerAction::Move; // pointer
    int pointerId = 0;                          // pointer
    Vec2 position {};                           // pointer and scroll: screen pixels, origin top-left, y down
    Vec2 delta {};                              // scroll
    std::string text;                           // text, UTF-8
    Key key = Key::Count;                       // key
    bool down = false;                          // key
};

struct Touch {
    int pointerId = 0;
    Vec2 position {};
    bool pressed = false;
};

// The input of a run: what is held, what changed this frame, and the events
// not yet taken. The app owns one and provides it through the locator; a test
// provides a fresh one, so nothing carries over between runs.
struct InputState {
    bool held[int(Key::Count)] {};
    bool down[int(Key::Count)] {};
    bool up[int(Key::Count)] {};
    std::vector<InputEvent> queue;
    std::vector<Touch> touches;
    Vec2 lastPosition {};
    bool releasedThisFrame = false;
    bool textWanted = false;

    // For code that runs with none provided.
    static InputState& Fallback();
};

// Keys, pointers, wheel and typed text as the platform feeds them, into one
// queue in arrival order. The platform feeds between frames (or while polling
// at the start of one), the frame runs, and NewFrame ends it; the event
// system takes the queue in the input phase, and NewFrame drops what nobody took.
class Input {
public:
    static void NewFrame();

    static void FeedKey(Key key, bool down);
    static void FeedPointer(PointerAction action, int pointerId, Vec2 screenPosition);
    static void FeedScroll(Vec2 screenPosition, Vec2 delta);
    static void FeedText(const std::string& utf8);
    static void FeedComposition(const std::string& utf8);

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // Pointers currently pressed, and the last known position of any pointer.
    static int TouchCount();
    static Touch GetTouch(int index);
    static Vec2 PointerPosition() { return s().lastPosition; }
    static bool AnyPointerDown() { return TouchCount() > 0; }
    static bool AnyPointerReleasedThisFrame() { return s().releasedThisFrame; }

    // Everything fed since the last take, oldest first.
    static std::vector<InputEvent> TakeEvents();

    // Set while an input field has focus, so the platform can start text entry.
    static bool TextInputWanted() { return s().textWanted; }
    static void SetTextInputWanted(bool on) { s().textWanted = on; }

private:
    static InputState& s();
};

} // namespace tessivo
