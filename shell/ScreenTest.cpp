/*
 * Registers the component with the locator while it lives, starting out unpaused.
 */
#include "shell/ScreenTest.h"

namespace tessivo {

void ScreenTest::Awake()
{
    GamePauseEnable = false;
    Locator::Provide<ScreenTest>(this);
}

void ScreenTest::OnDestroy()
{
    Locator::Withdraw<ScreenTest>(this);
}

} // namespace tessivo
