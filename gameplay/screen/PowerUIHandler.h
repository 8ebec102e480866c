#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "profile/GameDataType.h"

namespace tessivo {

class GameObject;

// A power's badge: its count, or a "+" when none is left. It redraws when the
// game raises its kind, and whenever it shows.
class PowerUIHandler final : public Component {
public:
    static const PropertyTable& Properties();

    GameDataType thisPowerDataType = GameDataType::RotatePower;
    GameDataType Kind() const { return thisPowerDataType; }
    void SetKind(GameDataType kind) { thisPowerDataType = kind; }
    void PowerCounterDisplayUpdate(GameDataType dataType);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<GameObject> m_counter, m_plus;
    Connections m_connections;
};

} // namespace tessivo
