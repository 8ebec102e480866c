#pragma once

#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// The logout question of the settings screen: close and cancel keep the
// player logged in; disconnect closes the question and, online, the settings
// screen too and logs out (offline: the no-connection popup).
class DisconnectingFromFacebookPopup final : public ScreenBase {
public:
    DisconnectingFromFacebookPopup();

    void OnDisconnect();
    static const PropertyTable& Properties();
};

} // namespace tessivo
