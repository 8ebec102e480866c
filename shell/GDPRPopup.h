#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;

// The first-run consent screen: accepting stores consent with its time and
// the answer to the personalised-ads offer, opens the outside services' gate,
// closes the screen and starts a game on the square board, so a new player is
// playing at once. The back key does nothing here (data/screens.xml).
class GDPRPopup final : public Component {
public:
    void OnAcceptButtonPressed();
    void OnAcceptButton();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_accept;
    Connections m_connections;
};

} // namespace tessivo
