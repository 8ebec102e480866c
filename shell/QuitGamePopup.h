#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;

// The quit question the back key opens on the home screen. Yes sends the app
// to the background (on the desktop it ends), then closes the question; No
// only closes it.
class QuitGamePopup final : public Component {
public:
    void OnYesButtonPressed();
    void OnYesButton();
    void OnNoButtonPressed();
    void OnNoButton();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_yes;
    Link<Button> m_no;
    Connections m_connections;
};

} // namespace tessivo
