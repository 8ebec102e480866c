/*
 * Tests the top of the screen stack by name at the moment of enabling only; without a stack or a
 * linked object it leaves its owner active.
 */
#include "shell/GameObjectActive.h"

#include "shell/StackManager.h"

namespace tessivo {

void GameObjectActive::OnEnable()
{
    StackManager* stack = StackManager::Instance();
    GameObject* own = screen.Get(Owner());
    if (stack && own && stack->PeekScreenName() != own->Name())
        Owner().SetActive(false);
}

const PropertyTable& GameObjectActive::Properties()
{
    using P = PropertyOf<GameObjectActive>;
    static const PropertyTable table { P::Path("screen", &GameObjectActive::screen) };
    return table;
}

} // namespace tessivo
