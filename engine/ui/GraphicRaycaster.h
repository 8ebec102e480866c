#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Lets the graphics of its canvas receive pointer events. Switching it off
// (SetEnabled(false)) makes the whole canvas ignore taps; this is how only
// the top screen of the stack takes them.
class GraphicRaycaster final : public Component {
public:
    bool IgnoreReversedGraphics() const { return m_ignoreReversed; }
    void SetIgnoreReversedGraphics(bool on) { m_ignoreReversed = on; }

    static const PropertyTable& Properties();

private:
    bool m_ignoreReversed = true;
};

} // namespace tessivo
