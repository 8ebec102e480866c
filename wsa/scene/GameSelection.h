#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// An icon slot: while it shows, a re-marking naming its game puts the frame on it.
class GameSelection final : public Component {
public:
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connections m_connections;
};

} // namespace tessivo
