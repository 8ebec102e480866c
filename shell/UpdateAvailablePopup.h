#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;

// A newer version is in the store (from the server constants, on the home
// screen). It shows its with-reward button and text; both its buttons only
// close it.
class UpdateAvailablePopup final : public Component {
public:
    Link<GameObject> withRewardButtonObj;
    Link<GameObject> withoutRewardButtonObj;
    Link<GameObject> withRewardTextObj;
    Link<GameObject> withoutRewardTextObj;

    void OnCloseButtonPressed();
    void OnUpdateButtonPressed();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_close;
    Link<Button> m_update;
    Connections m_connections;
};

} // namespace tessivo
