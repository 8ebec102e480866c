#pragma once

#include "ads/AdPlacement.h"
#include "core/Event.h"
#include "core/Handle.h"
#include "economy/CustomiseKind.h"
#include "economy/CustomizeShopEvents.h"
#include "economy/CustomizeShopTabs.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Tween.h"
#include "shell/OrientationDetector.h"
#include "shell/ScreenBase.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tessivo {

class CustomiseItem;
class ShopTab;
class Text;

// The screen "CustomizeShopPopup": board themes, block skins and avatars on
// three sliding tabs; unlock for coins, unlock by a rewarded video, select.
// Each tab's list is built once, the first time it opens, in a portrait and a
// landscape copy; a change refreshes only the cells of the items it touched.
class CustomizeShopPopup final : public ScreenBase, public CustomizeShopTabs {
public:
    static constexpr const char* ScreenName = "CustomizeShopPopup";
    static constexpr AdPlacement Placement = AdPlacement::CustomiseShopPopup;
    enum class directionOfClickedTab { left = 0, right = 1 };

    CustomizeShopPopup();

    // The events the appliers and the profile's screens listen to.
    static inline Sink<>& OnThemeChanged = CustomizeShopEvents::OnThemeChanged;
    static inline Sink<>& OnBlockChanged = CustomizeShopEvents::OnBlockChanged;
    static inline Sink<>& OnAvatarChanged = CustomizeShopEvents::OnAvatarChanged;

    void setTab(Origin origin) override;

    void onThemeBtnPressed() { onTabBtnPressed(1); }
    void onBlockBtnPressed() { onTabBtnPressed(2); }
    void onAvatarBtnPressed() { onTabBtnPressed(3); }
    void onTileBtnPressed();
    void onCloseBtnPressed() { Run("OnCloseButton"); }
    void onAddCoinsBtnPressed() { Run("OnAddCoinsButton"); }

    void onCoinBtnPressed(CustomiseItem& cell);
    void onVideoBtnPressed(CustomiseItem& cell);
    void onCheckOffBtnPressed(CustomiseItem& cell);
    void onCheckOnBtnPressed(CustomiseItem&) {}

    void CallCustomisePurchase(int id, bool byWatchAd);

    float timeForChangeTab = 0.2f;
    int curruntTab = 0;
    directionOfClickedTab direction = directionOfClickedTab::left;
    bool themeDataLoaded = false, blockDataLoaded = false, avatarDataLoaded = false;
    Ref<CustomiseItem> itemSelected;

    nlohmann::json DumpState();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr int kTabs = 3;
    enum Copy { Portrait = 0, Landscape = 1 };

    void onTabBtnPressed(int tab);
    void OpenTab(int tab, bool fromStart);
    void MakeCurrent(int tab);
    void Slide(Copy copy, int from, int to);
    bool& Loaded(int tab);
    void Build(int tab);
    void BuildCopy(int tab, Copy copy);
    void Layout(ScreenOrientation orientation);
    Routine EnableScrollingSoon();
    void ShowCoins(int coins);

    // The actions behind the cell buttons, once their delay has run.
    void UnlockForCoins(CustomiseItem& cell);
    void AskForVideo(CustomiseItem& cell);
    void OnAdVideoCompleted(AdPlacement placement);
    void OnVideoAdCompleted(CellName cell);
    void Select(CellName cell);

    // Each leaves one item of the kind selected: the keys of the old and the
    // new item are one write of the stored settings.
    void makeAllOff(CustomiseKind kind);
    // Deselects the kind, then owns and selects the item, shows it in both
    // copies without the control `hide`, and tells the kind's listeners; an
    // unlock first puts the confirmation up (by a video or not).
    void SwitchOn(CellName cell, void (CustomiseItem::*hide)(), std::optional<bool> confirmByVideo);
    void Reshow(CustomiseKind kind, int id, void (CustomiseItem::*hide)());
    void AnnounceChange(CustomiseKind kind, int id);

    GameObject* Pane(Copy copy, int tab);
    std::vector<CustomiseItem*> CellsOf(CustomiseKind kind, int id);

    ShopTab* Tab(int index); // 0 themes, 1 blocks, 2 avatars, 3 tiles
    GameObject* Template(Copy copy, int tab);

    Link<ShopTab> m_themeTab, m_blockTab, m_avatarTab, m_tileTab;
    Link<GameObject> m_themesPortrait, m_blocksPortrait, m_avatarsPortrait;
    Link<GameObject> m_themesLandscape, m_blocksLandscape, m_avatarsLandscape;
    Link<GameObject> m_themeItem, m_blockItem, m_avatarItem;
    Link<GameObject> m_themeItem_LandScape, m_blockItem_LandScape, m_avatarItem_LandScape;
    Link<Text> m_coinsText;

    std::array<std::vector<Tween>, 2> m_slides;
    // Cells by kind and id, per copy, as built.
    std::array<std::map<std::pair<int, int>, Ref<CustomiseItem>>, 2> m_cells;
    // The cell a video was asked for; a completion unlocks it once.
    std::optional<CellName> m_videoFor;
};

} // namespace tessivo
