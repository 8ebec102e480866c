#pragma once

#include "engine/GameObject.h"
#include "shell/StackManager.h"

#include <functional>
#include <string>

namespace tessivo {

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
// The action of a policy link: the maker's page ("privacy" or "terms") in the browser.
std::function<void()> PolicyPage(std::string part);
// Whether the ads are personalised now.
bool Status();

// The gate a hand-pressed button of these screens closes, and the wait before its action.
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
