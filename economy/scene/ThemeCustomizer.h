#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

// Paints one element of the game screen from the current theme's board look:
// ID names what the element shows ("ScoreBG", "BorderColor", ...). Repaints
// when enabled, a frame after its first frame and whenever the theme changes.
// Without a board look for the position the element keeps its own look.
class ThemeCustomizer final : public Component {
public:
    std::string ID;
    int currentThemeId = 0;

    void Repaint();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Connections m_connections;
};

} // namespace tessivo
