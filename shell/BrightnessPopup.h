#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;

// Asks for a brighter screen. When it goes, the home screen carries on with
// its start-up popups.
class BrightnessPopup final : public Component {
public:
    void OnCloseButtonPressed();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_close;
    Connections m_connections;
};

} // namespace tessivo
