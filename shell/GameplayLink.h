#pragma once

#include "engine/ui/Screen.h"

namespace tessivo {

// What the shell asks of the game controller while a game screen exists. The
// game controller implements it on its component; with no game screen there is
// no link and the shell treats the game screen as a screen like any other.
class GameplayLink {
public:
    virtual ~GameplayLink() = default;

    virtual bool isLevelCompleted() const = 0;
    virtual bool isHomeButtonPressed() const = 0;
    virtual bool canGamePlayInput() const = 0;
    // Pauses the running multiplier bar before the pause screen opens.
    virtual void StopBarOnPause() = 0;
    // Drops the stored "ToolTipActive" and hides the tray tooltips.
    virtual void DisableToolTip() = 0;
    // Re-lays the board; the orientation detector calls it before telling anyone else.
    virtual void HandleOnOrientationChanged(ScreenOrientation orientation) = 0;
};

} // namespace tessivo
