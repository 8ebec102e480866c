#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// An image that shows the player's picture and follows avatar changes.
class SetAvatarImage final : public Component {
public:
    void OnAvatarChanged();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connections m_connections;
};

} // namespace tessivo
