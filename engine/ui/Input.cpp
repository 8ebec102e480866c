/*
 * Turns the platform's key, pointer, scroll and text feeds into two views of the same input: state
 * that can be polled and a queue of events. Each feed function appends to the queue, and the key
 * and pointer ones also update the polled state. Everything lives in the InputState that the
 * locator returns, so feeds and queries must see the same one. TakeEvents empties the queue, and
 * NewFrame clears what belongs to a single frame.
 */
#include "engine/ui/Input.h"

#include "core/Locator.h"

#include <algorithm>
#include <utility>

namespace tessivo {

InputState& InputState::Fallback()
{
    // Built on the first call and kept for the life of the process, so its contents last from one
    // user to the next.
    static InputState state;
    return state;
}

InputState& Input::s() { return Locator::Get<InputState>(); }

void Input::NewFrame()
{
    // Held keys, touches and the last position stay, since they remain true across frames; the
    // down and up marks last one frame.
    InputState& st = s();
    std::fill(std::begin(st.down), std::end(st.down), false);
    std::fill(std::begin(st.up), std::end(st.up), false);
    st.releasedThisFrame = false;
    st.queue.clear(); // what the frame's event system did not take goes with it
}

void Input::FeedKey(Key key, bool down)
{
    const int k = int(key);
    // The key becomes an array index below, so Count and values outside the enum are dropped.
    if (k < 0 || k >= int(Key::Count))
        return;
    InputState& st = s();
    // A repeated press of a held key sets no new down mark, yet it is still queued. A press and
    // release within one frame leave both marks set and held false.
    if (down && !st.held[k])
        st.down[k] = true;
    if (!down && st.held[k])
        st.up[k] = true;
    st.held[k] = down;
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    st.queue.push_back(std::move(e));
}

void Input::FeedPointer(PointerAction action, int pointerId, Vec2 position)
{
    InputState& st = s();
    InputEvent e;
    e.kind = InputEvent::Kind::Pointer;
    e.action = action;
    e.pointerId = pointerId;
    e.position = position;
    st.queue.push_back(std::move(e));
    st.lastPosition = position;
    auto it = std::find_if(st.touches.begin(), st.touches.end(), [&](const Touch& t) { return t.pointerId == pointerId; });
    switch (action) {
    case PointerAction::Down:
        // A second Down for the same pointer just moves its touch, which keeps one entry per
        // pointer.
        if (it == st.touches.end())
            st.touches.push_back({ pointerId, position, true });
        else
            it->position = position;
        break;
    case PointerAction::Move:
        // A move without a touch, such as a hovering mouse, changes lastPosition but adds no
        // touch.
        if (it != st.touches.end())
            it->position = position;
        break;
    case PointerAction::Up:
    case PointerAction::Cancel:
        if (it != st.touches.end())
            st.touches.erase(it);
        st.releasedThisFrame = true;
        break;
    }
}

void Input::FeedScroll(Vec2 position, Vec2 delta)
{
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.position = position;
    e.delta = delta;
    s().queue.push_back(std::move(e));
}

void Input::FeedText(const std::string& utf8)
{
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    s().queue.push_back(std::move(e));
}

void Input::FeedComposition(const std::string& utf8)
{
    InputEvent e;
    e.kind = InputEvent::Kind::Composition;
    e.text = utf8;
    s().queue.push_back(std::move(e));
}

bool Input::GetKeyDown(Key key) { return int(key) < int(Key::Count) && s().down[int(key)]; }
bool Input::GetKey(Key key) { return int(key) < int(Key::Count) && s().held[int(key)]; }
bool Input::GetKeyUp(Key key) { return int(key) < int(Key::Count) && s().up[int(key)]; }

int Input::TouchCount() { return int(s().touches.size()); }

Touch Input::GetTouch(int index)
{
    const auto& t = s().touches;
    // An index out of range gives a default Touch, with pressed false.
    return index >= 0 && index < int(t.size()) ? t[index] : Touch {};
}

std::vector<InputEvent> Input::TakeEvents() { return std::exchange(s().queue, {}); }

} // namespace tessivo
