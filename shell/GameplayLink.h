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
    // Whether the tutorial's help is on the board (the banner keeps out of its way).
    virtual bool hasTutorialHelp() const = 0;
    // A bomb or a turn bought in the power shop arrives in the running game.
    virtual void BombAddFromShopScreen() = 0;
    virtual void RotatePowerVideoCompleteAnim() = 0;
};

} // namespace tessivo
