#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;
class Text;

// "Downloading levels", or the connection-lost sentence when offline.
class LevelDownloadingPopup final : public Component {
public:
    Link<Text> labelText;

    void OnCloseButtonPressed();
    void OnMultiplayerButtonPressed();
    // Lifts the input block and the orientation lock; over the game-over
    // screen it also closes.
    void OnMultiplayerButton();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_close;
    Link<Button> m_multiplayer;
    Connections m_connections;
};

} // namespace tessivo
