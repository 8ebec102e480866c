/*
 * While enabled, waits for the more-games screen to announce a chosen id; the object whose name
 * matches it hands itself and the tab back to that screen.
 */
#include "wsa/scene/GameSelection.h"

#include "engine/GameObject.h"
#include "wsa/SpotAdDetails.h"
#include "wsa/scene/MoreGamesMainMenu.h"

namespace tessivo {

void GameSelection::OnEnable()
{
    // An empty id selects nothing, and both names pass through Upper before comparing.
    m_connections.Add(MoreGamesMainMenu::GameSelection, [this](const std::string& id, const std::string& tab) {
        MoreGamesMainMenu* screen = MoreGamesMainMenu::instance();
        if (screen && !id.empty() && SpotAdCsv::Upper(Owner().Name()) == SpotAdCsv::Upper(id))
            screen->GameSelectionImageSet(Owner(), tab);
    });
}

void GameSelection::OnDisable() { m_connections.Clear(); }

const PropertyTable& GameSelection::Properties()
{
    static const PropertyTable table {};
    return table;
}

} // namespace tessivo
