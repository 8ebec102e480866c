#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// A popup's close button (on the object with the Button): the close sound
// and, half a second later, the back action, which closes whatever is on top.
class CloseButton final : public Component {
public:
    void OnCloseButtonPressed();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connections m_connections;
};

} // namespace tessivo
