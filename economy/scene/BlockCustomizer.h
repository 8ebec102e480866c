#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// On a block cell's image: shows the cell's colour in the current block skin
// for the board being played, and refills the boards' picture lists from the
// skin. Gift cells ("Gift_9") and white cells keep their pictures. Repaints
// when enabled and whenever the skin changes.
class BlockCustomizer final : public Component {
public:
    void Repaint();
    void SetCustomiseDefaultDataOnLaunch() { Repaint(); }
    void SetCurrentBlockCustomize() { Repaint(); }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connections m_connections;
};

} // namespace tessivo
