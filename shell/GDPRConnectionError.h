#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;

// "GDPRConnectionError": the erasure screens' time-out message.
class GDPRConnectionError final : public Component {
public:
    void OnCloseButtonPressed();
    void OnOkButtonPressed();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_close, m_ok;
    Connections m_connections;
};

} // namespace tessivo
