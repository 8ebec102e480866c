#include "shell/ScreenTest.h"

namespace tessivo {

void ScreenTest::Awake()
{
    GamePauseEnable = false;
    s_instance = this;
}

void ScreenTest::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}

} // namespace tessivo
