#pragma once

#include "core/Math.h"

#include <string>
#include <vector>

namespace tessivo {

enum class Key { Escape, Back, Return, Backspace, Delete, Left, Right, Home, End, Tab, Space, Count };

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerInput {
    PointerAction action = PointerAction::Move;
    int pointerId = 0;
    Vec2 position {}; // screen pixels, origin top-left, y down
};

struct Touch {
    int pointerId = 0;
    Vec2 position {};
    bool pressed = false;
};

// Keys, pointers, wheel and typed text as the platform fed them this frame.
// The platform calls NewFrame, then the Feed functions, then runs the frame;
// the event system takes the pointer queue in the input phase.
class Input {
public:
    static void NewFrame();
    static void Reset();

    static void FeedKey(Key key, bool down);
    static void FeedPointer(PointerAction action, int pointerId, Vec2 screenPosition);
    static void FeedScroll(Vec2 screenPosition, Vec2 delta);
    static void FeedText(const std::string& utf8);

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // Pointers currently pressed, and the last known position of any pointer.
    static int TouchCount();
    static Touch GetTouch(int index);
    static Vec2 PointerPosition() { return s().lastPosition; }
    static bool AnyPointerDown() { return TouchCount() > 0; }
    static bool AnyPointerReleasedThisFrame() { return s().releasedThisFrame; }

    static std::vector<PointerInput> TakePointerEvents();
    static std::vector<std::pair<Vec2, Vec2>> TakeScrolls();
    static std::string TakeText();

    // Set while an input field has focus, so the platform can start text entry.
    static bool TextInputWanted() { return s().textWanted; }
    static void SetTextInputWanted(bool on) { s().textWanted = on; }

private:
    struct State {
        bool held[int(Key::Count)] {};
        bool down[int(Key::Count)] {};
        bool up[int(Key::Count)] {};
        std::vector<PointerInput> queue;
        std::vector<Touch> touches;
        std::vector<std::pair<Vec2, Vec2>> scrolls;
        std::string text;
        Vec2 lastPosition {};
        bool releasedThisFrame = false;
        bool textWanted = false;
    };
    static State& s();
};

} // namespace tessivo
