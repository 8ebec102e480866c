#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "wsa/scene/NewMoreGames.h"

#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class Button;
class GameObject;
class Graphic;
class GridLayoutGroup;
class NewMoreGamesScreen;
class RectTransform;

// One tab of NewMoreGamesScreen: its icons, banner, titles and badges, and
// its geometry per orientation.
class NewMoreGames_Layout final : public Component {
public:
    void UpdateSelectedLayout(std::optional<MoreAppsDetails>& current, const MoreAppsDetails& app);
    void DeSelectLayout(std::optional<MoreAppsDetails>& current);
    void ChangeLayout();
    // The portrait rows after the first, spread for the first row's size.
    void ReSpaceRows();
    bool IsKids();
    // The names of the icons that show.
    std::vector<std::string> ShownIcons();
    static const PropertyTable& Properties();

    bool IsRequiredToShowAllLevelComplete = false;
    std::string defaultAppName; // the app selected before the player picks one

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Mark(const std::string& appName, bool selected);
    NewMoreGamesScreen* Main();

    Link<NewMoreGamesScreen> mainScript;
    Link<GameObject> KidsLayout, GamesLayout, LevelCompleteBanner;
    Link<RectTransform> iconArea, gamebanner, Kids_message_banner, MainContent, Content_MoreGames;
    Link<GridLayoutGroup> IconGrid;
    Link<Graphic> PanelTitle_current, PanelTitle_other;
    Link<Button> m_bannerButton, m_otherTabButton;
    Connections m_connections, m_taps;
};

} // namespace tessivo
