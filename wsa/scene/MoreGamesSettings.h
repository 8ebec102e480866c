#pragma once

#include "core/Event.h"
#include "core/Locator.h"
#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "wsa/scene/NewMoreGames.h"

#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class GameObject;

// A strip of our apps' icons for the settings screen and the failed-level
// popups; a tap asks the store question about the app.
class MoreGamesSettings final : public Component {
public:
    ~MoreGamesSettings() override;
    static MoreGamesSettings* Instance() { return Locator::Find<MoreGamesSettings>(); }
    void OnGameIconClick(const std::string& appName);
    const std::optional<MoreAppsDetails>& CurrentSelected() const { return currentSelectedData; }
    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MoreAppsList lst_MoreappsData;
    Link<GameObject> Icons; // each child a button named by its app
    std::string blue_line, white_line;
    Color blue { 0.11f, 0.38f, 0.78f, 1 };
    std::optional<MoreAppsDetails> currentSelectedData;
    Connections m_connections;
};

} // namespace tessivo
