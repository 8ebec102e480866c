#include "shell/LeaderboardOpener.h"

#include "engine/ComponentRegistry.h"
#include "shell/StackManager.h"

namespace tessivo {

GameObject* OpenLeaderboard(bool fromGameOver)
{
    StackManager* stack = StackManager::Instance();
    GameObject* screen = stack ? stack->SpawnUIScreen("LeaderboardPopup", false, true) : nullptr;
    // The screen's class lives in a library above the shell: reached through its property.
    if (screen && fromGameOver)
        if (const ComponentClass* c = ComponentRegistry::Find("LeaderboardPopup"))
            if (Component* popup = c->On(*screen))
                if (const Property* flag = c->Find("isFromLvlComplt"))
                    flag->set(*popup, true);
    return screen;
}

} // namespace tessivo
