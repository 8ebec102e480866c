#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Screen.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace tessivo {

class GameObject;
class Image;
class RectTransform;
class Text;
struct SpotAdDetails;

// How a more-games screen cuts its list into pages, per orientation.
struct MoreGamesPages {
    int perPage = 12;
    float step = 610, height = 450, childHeight = 450;
    std::vector<std::string> rows; // the rows of a page, in order
    int PageCount(std::size_t games) const { return static_cast<int>((games + static_cast<std::size_t>(perPage) - 1) / static_cast<std::size_t>(perPage)); }
};

// "MoreGamesMainMenu": our other games in two tabs, all games and the kids'
// games, each a row of pages of icons that turn by themselves and by a swipe;
// above them the selected game's banner and name, whose tap opens its store
// page. The variant MoreGamesMainMenu1 works from the games that ship with
// the app.
class MoreGamesMainMenu : public ScreenBase {
public:
    enum Orient { Portrait = 0, Landscape = 1 };
    // One tab's template objects, portrait then landscape, and its pages.
    struct Tab {
        std::string name;
        std::array<Link<GameObject>*, 2> main {}, content {}, pagging {};
        std::array<Link<Image>*, 2> banner {};
        std::array<Link<Text>*, 2> gameName {}, label {};
        std::array<Link<GameObject>*, 2> noGames {}; // says so where the tab has no icon to show
        std::array<int, 2> current {}, total {};
    };

    MoreGamesMainMenu();
    ~MoreGamesMainMenu() override;

    static MoreGamesMainMenu* instance() { return Locator::Find<MoreGamesMainMenu>(); }
    static inline Event<std::string, std::string> s_gameSelection; // (game id, tab name)
    static inline Sink<std::string, std::string> GameSelection { s_gameSelection };

    void OnParentButtonClick() { Run("OnParentButton"); }
    void OnChildButtonClick() { Run("OnChildButton"); }
    void OnIconButonClick(GameObject& slot);
    void OnBannerClick() { Run("OnBannerClick"); }
    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void GameSelectionImageSet(GameObject& slot, const std::string& tabName);
    void AdjestPaggingPortraightOriChg();
    void AdjestPaggingLandScapeOriChg();
    // A swipe of the pointer, in screen pixels.
    void OnSwipeStart(Vec2 start);
    void OnSwipeEnd(Vec2 end);

    const std::string& SelectedSectionName() const { return m_selected; }
    const Tab& ParentTab() const { return m_tabs[0]; }
    const Tab& ChildTab() const { return m_tabs[1]; }
    Orient CurrentOrientation() const { return m_orient; }
    static const PropertyTable& Properties();

protected:
    // What the variant changes.
    struct Variant {
        MoreGamesPages pages[2];
        bool resourceGames = false;
    };
    explicit MoreGamesMainMenu(Variant variant);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    virtual const std::vector<SpotAdDetails>& ParentList() const;
    virtual bool BuildsChildTab() const { return true; }
    virtual void Enabled() {}
    virtual bool OnePageHidesForGood() const { return true; }
    // The banner's tap: what is read at the tap, then what runs after the delay.
    virtual void BannerTaken() {}
    virtual void OpenBannerGame();
    std::string StoredGame(const Tab& tab) const;
    Tab& Open() { return m_tabs[m_selected == "Child" ? 1 : 0]; }

    template <typename C>
    static PropertyTable MenuProperties();

    std::array<Tab, 2> m_tabs;
    Link<GameObject> PortraightMainContent, LandScapemainContent;
    Link<GameObject> ParentMainContent, ParentMainContent_LandScape, ParentContent, ParentContent_Landscape, ParentPagging, ParentPagging_Landscape;
    Link<Image> BannerObjParent, BannerObjParent_LandScape;
    Link<Text> SelectedGameNameTextParent, SelectedGameNameTextParent_LandScape, ParentSelectionTab, ParentSelectionTab_Landscape;
    Link<GameObject> ChildMainContent, ChildMainContent_LandScape, ChildContent, ChildContent_Landscape, ChildPagging, ChildPagging_Landscape;
    Link<Image> BannerObjChild, BannerObjChild_Landscape;
    Link<Text> SelectedGameNameTextChild, SelectedGameNameTextChild_LandScape, ChildSlectionTab, ChildSlectionTab_Landscape;
    Link<GameObject> DummyIconContent, DummyIconContent_landscape, BadgePortrait, BadgeLandscape;
    Link<GameObject> TopPanel, TopPanel_Land, OurGames, OurGames_Land;
    Link<GameObject> NoGamesParent, NoGamesParent_LandScape, NoGamesChild, NoGamesChild_LandScape;
    Link<GameObject> SelectedGameImage, SelectedeGameImageChild;
    Link<GameObject> MoreLevelsComming, MoreLevelsComming_Land;
    std::string EnablePage = "shop_ring_on", DisablePage = "shop_ring_off";
    Color SelectedTabColor { 1, 1, 1, 1 }, DisableTabColor { 1, 1, 1, 1 };
    bool IsAllLevelComplete = false;
    Variant m_variant;

private:
    void ApplyOrientation(ScreenOrientation orientation);
    void BuildPages(Tab& tab, const std::vector<SpotAdDetails>& games, Orient orient);
    void GeneratePage(Tab& tab, Orient orient);
    void PageSelection(Tab& tab);
    void TabSelection();
    void SelectGame(const std::string& gameId);
    void GameIconSelection();
    void AllLevelsCompleteLayout();
    void StartTurning(Tab& tab);
    void StopTurning(Tab& tab);
    void Turn(Tab& tab);
    void MoveTo(Tab& tab, Orient orient, int page, float seconds, std::function<void()> done = {});
    void TurnBy(int delta);
    Tab& TabNamed(const std::string& name) { return m_tabs[name == "Parent" ? 0 : 1]; }
    nlohmann::json State();

    std::string m_selected;
    Orient m_orient = Portrait;
    float m_swipeSpeed = 6;
    bool m_notAllowTapSound = true;
    bool m_landscapeBuilt = false;
    Vec2 m_startPos {};
    Connections m_slotTaps;
};

void RegisterMoreGamesComponents();

} // namespace tessivo
