#pragma once

#include "core/Event.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "shell/StackManager.h"

#include <functional>
#include <string>

namespace tessivo {

class Button;
class Component;

// The personalised-ads screens. Each answer is written into the consent
// record (the choice, that the player made it, and when); most paths also
// store the record, send it to the player's cloud row and let the ad
// controller read it again. A confirmation closes its opener by name, so a
// screen that came up over it meanwhile is never closed instead.
namespace PersonalizeChoice {
struct Steps {
    bool store = true;
    bool cloud = false;
    bool adsReRead = true;
};
void Write(bool on, Steps steps);
// Closes the named screen when it is the top one; otherwise logs and leaves the stack alone.
void Close(const std::string& screenName);
// The maker's policy page ("privacy" or "terms"), 0.3 s after the tap.
void OpenPolicy(Component& screen, const std::string& part);
// The action of a policy link ("privacy" or "terms") on a screen on the screen base.
std::function<void()> PolicyPage(std::string part);
// Connects a screen's two policy links.
void Links(Connections& connections, Component& screen, Link<Button>& privacy, Link<Button>& terms);
// Whether the ads are personalised now.
bool Status();

// A screen's button: the gate it closes and the wait before its action.
inline constexpr float kBlock = 0.5f;
inline constexpr float kDelay = 0.3f;

// Opens the named screen over the stack and gives its component.
template <typename T>
T* Open(const std::string& name)
{
    StackManager* stack = StackManager::Instance();
    GameObject* screen = stack ? stack->SpawnUIScreen(name, false, true) : nullptr;
    return screen ? screen->GetComponent<T>() : nullptr;
}
} // namespace PersonalizeChoice

} // namespace tessivo
