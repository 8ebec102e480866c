#include "engine/ui/Input.h"

#include <algorithm>
#include <utility>

namespace tessivo {

Input::State& Input::s()
{
    static State state;
    return state;
}

void Input::NewFrame()
{
    State& st = s();
    std::fill(std::begin(st.down), std::end(st.down), false);
    std::fill(std::begin(st.up), std::end(st.up), false);
    st.releasedThisFrame = false;
}

void Input::Reset()
{
    const bool wanted = s().textWanted;
    s() = State {};
    s().textWanted = wanted;
}

void Input::FeedKey(Key key, bool down)
{
    const int k = int(key);
    if (k < 0 || k >= int(Key::Count))
        return;
    State& st = s();
    if (down && !st.held[k])
        st.down[k] = true;
    if (!down && st.held[k])
        st.up[k] = true;
    st.held[k] = down;
}

void Input::FeedPointer(PointerAction action, int pointerId, Vec2 position)
{
    State& st = s();
    st.queue.push_back({ action, pointerId, position });
    st.lastPosition = position;
    auto it = std::find_if(st.touches.begin(), st.touches.end(), [&](const Touch& t) { return t.pointerId == pointerId; });
    switch (action) {
    case PointerAction::Down:
        if (it == st.touches.end())
            st.touches.push_back({ pointerId, position, true });
        else
            it->position = position;
        break;
    case PointerAction::Move:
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

void Input::FeedScroll(Vec2 position, Vec2 delta) { s().scrolls.push_back({ position, delta }); }
void Input::FeedText(const std::string& utf8) { s().text += utf8; }

bool Input::GetKeyDown(Key key) { return int(key) < int(Key::Count) && s().down[int(key)]; }
bool Input::GetKey(Key key) { return int(key) < int(Key::Count) && s().held[int(key)]; }
bool Input::GetKeyUp(Key key) { return int(key) < int(Key::Count) && s().up[int(key)]; }

int Input::TouchCount() { return int(s().touches.size()); }

Touch Input::GetTouch(int index)
{
    const auto& t = s().touches;
    return index >= 0 && index < int(t.size()) ? t[index] : Touch {};
}

std::vector<PointerInput> Input::TakePointerEvents() { return std::exchange(s().queue, {}); }
std::vector<std::pair<Vec2, Vec2>> Input::TakeScrolls() { return std::exchange(s().scrolls, {}); }
std::string Input::TakeText() { return std::exchange(s().text, {}); }

} // namespace tessivo
