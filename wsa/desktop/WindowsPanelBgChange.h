#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

// The side panels of a wide window: their backgrounds and shadows follow the
// screen that opened or closed (the game's look over the game and its
// popups, the menu's look elsewhere), and the panel buttons follow the top
// screen: the more-games and rate buttons show over the menu only, the sale's
// tile while a sale runs.
class WindowsPanelBgChange final : public Component {
public:
    enum class Look { MainMenu, Gameplay };

    std::string MainMenu_Bg, Gameplay_bg, MainMenu_Shadow, Gameplay_Shadow;
    Link<GameObject> SpotAd, RateUs, WindowsSale;

    // The look that a screen opening or closing under that name gives.
    static Look LookFor(const std::string& screenName);
    Look CurrentLook() const { return m_look; }

    void OnScreenChangedEvent(bool opened, const std::string& screenName);
    void CheckForButton();
    void OnSingleDaySaleResponse(bool started);

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(Look look);
    void ConnectButtons();

    Look m_look = Look::MainMenu;
    std::string m_checkedTop; // the top screen the buttons were last decided for
    Connections m_connections;
    Connections m_buttons;
};

} // namespace tessivo
