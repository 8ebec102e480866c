#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <cstdint>

namespace tessivo {

class Button;
class SampleBox;
class Text;

// The screen shown until the game's own screens exist: a tap counter, our cells
// in every colour, and a box to drag over another to see contacts arrive. Its
// parts are named in its template.
class SampleScreen final : public Component {
public:
    int Taps() const { return m_taps; }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCountTapped();

    int m_taps = 0;
    Link<Button> m_countButton;
    Link<Text> m_label;
    Link<SampleBox> m_dragBox;
    Link<SampleBox> m_targetBox;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
