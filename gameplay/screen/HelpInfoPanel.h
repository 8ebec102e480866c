#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "shell/OrientationDetector.h"

namespace tessivo {

// The tip screen's panel: placed by the tip shown and the orientation.
class HelpInfoPanel final : public Component {
public:
    static const PropertyTable& Properties();
    void OnOrientationChanged(ScreenOrientation currentOrientation);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connections m_connections;
};

} // namespace tessivo
