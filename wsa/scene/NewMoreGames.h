#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Screen.h"
#include "shell/ScreenBase.h"

#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class Button;
class ContentSizeFitter;
class GameObject;
class GridLayoutGroup;
class Graphic;
class Image;
class NewMoreGames_Layout;
class RectTransform;

// One of our other apps as a template describes it. Only the name, the banner
// and the store id (with its switch) are used here; the other stores' ids
// travel along.
struct MoreAppsDetails {
    std::string appName; // also the object name of its icon in a grid
    std::string icon, Banner;
    std::string googleUrl; // the store's package id
    bool enabled_google = true;
    std::string iosUrl, windowsUrl, amazonUrl, samsungUrl;
    bool enabled_ios = true, enabled_windows = true, enabled_amazon = true, enabled_samsung = true;
};

// A list of app records as <App .../> children of a component, kept as
// written so that a clone gets them back exactly.
struct MoreAppsList {
    std::vector<MoreAppsDetails> apps;
    std::vector<TemplateNode> nodes;

    const MoreAppsDetails* Named(const std::string& appName) const;
    template <typename C>
    static Property Items(MoreAppsList C::* list);
};

// The store page of one of our apps, with the campaign code of this app when
// the table of our apps knows it, else the caller's default code.
std::string MoreAppsStoreLink(const std::string& packageId, const std::string& defaultCampaign);
namespace MoreAppsCampaign {
inline constexpr const char* kMoreGamesScreen = "tsv_moregames";
inline constexpr const char* kHouseAd = "tsv_housead";
} // namespace MoreAppsCampaign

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

// One house-ad picture that shows the next of our eight apps at each enabling
// and opens its store page on a tap.
class HandleHouseAds final : public Component {
public:
    static const std::vector<std::string>& PackageIds();
    void HouseAdClicked();
    int SelectedAd() const { return selectedAd; }
    const std::string& Url() const { return url; }
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::string> m_sprites; // one per app, in the order of PackageIds
    int selectedAd = 1;                 // the next app to show, 1 to 8
    std::string url;                    // the package id shown; empty before the first showing
    Connections m_connections;
};

void RegisterNewMoreGamesComponents();

} // namespace tessivo
