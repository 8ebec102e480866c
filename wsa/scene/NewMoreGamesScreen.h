#pragma once

#include "core/Locator.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"
#include "wsa/scene/NewMoreGames.h"

#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class GameObject;
class NewMoreGames_Layout;

// A more-games screen from the records it holds, no download: a kids tab and
// an other-games tab (each a NewMoreGames_Layout), an icon grid, the selected
// app's banner and its store link.
class NewMoreGamesScreen final : public ScreenBase {
public:
    NewMoreGamesScreen();

    bool GetMoreAppsData(const std::string& appName) const;
    void MarkAsSelected(const std::string& appName);
    void MarkAsDeSelected();
    void selectBanner(const MoreAppsDetails& app);

    void OnLayoutChangePressed(const std::string& tabName);
    void OnGameIconClick(GameObject& icon);
    void OnGameBannerClick();
    void OnCloseButtonPressed() { Run("OnCloseButton"); }

    GameObject* KidsTab() { return KidsLayout.Get(Owner()); }
    GameObject* GamesTab() { return GamesLayout.Get(Owner()); }
    GameObject* SelectedTab() const { return selectedLayout; }
    const std::optional<MoreAppsDetails>& CurrentSelected() const { return currentSelectedData; }
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    void ShowSelectedLayout();
    void SelectLayoutNamed(const std::string& tabName);
    NewMoreGames_Layout* SelectedLayoutScript();

    Link<GameObject> KidsLayout, GamesLayout;
    GameObject* selectedLayout = nullptr; // one of the two tabs, which live as long as the screen
    MoreAppsList lst_MoreappsData;
    std::optional<MoreAppsDetails> currentSelectedData;
};

} // namespace tessivo
