#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class Text;

// "Downloading levels", or the connection-lost sentence when offline.
class LevelDownloadingPopup final : public ScreenBase {
public:
    Link<Text> labelText;

    LevelDownloadingPopup();

    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnMultiplayerButtonPressed() { Run("OnMultiplayerButton"); }
    // Lifts the input block and the orientation lock; over the game-over
    // screen it also closes.
    void OnMultiplayerButton();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
