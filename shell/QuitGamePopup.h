#pragma once

#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// The quit question the back key opens on the home screen. Yes sends the app
// to the background (on the desktop it ends), then closes the question; No
// only closes it.
class QuitGamePopup final : public ScreenBase {
public:
    QuitGamePopup();

    void OnYesButtonPressed() { Run("OnYesButton"); }
    void OnYesButton();
    void OnNoButtonPressed() { Run("OnNoButton"); }
    void OnNoButton();

    static const PropertyTable& Properties();
};

} // namespace tessivo
