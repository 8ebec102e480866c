/*
 * Runs the customise shop: it fills the lists of themes, blocks and avatars, slides between them,
 * and turns a tap on a cell into an unlock or a selection. Opening a tab builds its cells in both
 * layout copies, and each cell's buttons lead back to handlers here. Coins, a finished video and a
 * plain selection all meet in SwitchOn, which deselects the old item, owns and selects the new
 * one, refreshes the cells and tells the listeners. Items are named by kind and catalogue
 * position, so one change reaches both copies. A video's item is held in m_videoFor between the
 * request and its completion.
 */
#include "economy/scene/CustomizeShopPopup.h"

#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/scene/PurchaseSuccessfulPopup.h"
#include "economy/scene/S_AvatarItem.h"
#include "economy/scene/S_BlockItem.h"
#include "economy/scene/S_ThemeItem.h"
#include "economy/scene/ShopTab.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"
#include "services/links/AnalyticsLink.h"
#include "tournament/links/TournamentLink.h"
#include "profile/scene/UserDataManager.h"
#include "shell/ButtonPair.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "shell/MainMenu.h"
#include "shell/RewardedVideoAsk.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
// Indexed by tab - 1, since tabs count from 1: tab 3 gives Avatar.
constexpr CustomiseKind kKindOfTab[] = { CustomiseKind::Theme, CustomiseKind::Block, CustomiseKind::Avatar };

// The stored value is text: "1" for the selected item of a kind, "0" for an owned one that is not
// selected.
SettingKey<std::string> StatusKey(CustomiseKind kind, int id) { return InfoOf(kind).statusKey(id); }

// Used for cell buttons, which are hooked once when their cell is built. The tab headers are
// instead connected through m_connections at each enable.
void Hook(Button* button, std::function<void()> press)
{
    if (button)
        button->OnClick.Add(std::move(press));
}
} // namespace

// Opening and closing.

// The frame's buttons act only while the shop is on top, so they never take another screen away.
CustomizeShopPopup::CustomizeShopPopup()
{
    Action("OnCloseButton", [] {
        // The check runs inside the action, so a screen that came up between the tap and the
        // action also stops it.
        if (StackManager* stack = StackManager::Instance(); stack && ButtonPair::IsOnTop(ScreenName))
            stack->OnBackButtonPressed(true);
    });
    Action("OnAddCoinsButton", [] {
        if (ButtonPair::IsOnTop(ScreenName))
            StackManager::OpenShopScreen();
    });
    ReportState([this] { return DumpState(); }, ScreenName);
}

void CustomizeShopPopup::OnEnable()
{
    ScreenBase::OnEnable();
    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation o) { Layout(o); });
    auto& settings = Locator::Get<Settings>();
    settings.Set(setting::OnCustomizeHelpTip, 1);
    // Without a detector the portrait copy is laid out, so one of the two copies is shown in
    // either case.
    const OrientationDetector* detector = OrientationDetector::Instance();
    Layout(detector ? detector->currentOrientation : ScreenOrientation::Portrait);
    // In the order of Tab(): themes, blocks, avatars, tiles. The loop runs to kTabs inclusive, 0
    // to 3, because the tile header has a badge but no pane.
    const SettingKey<int>* seen[] = { &setting::ThemesSeen, &setting::BlockSeen, &setting::AvatarSeen, &setting::TileSeen };
    for (int i = 0; i <= kTabs; ++i)
        if (settings.Get(*seen[i]) == 1)
            if (ShopTab* tab = Tab(i))
                tab->HideBadge();
    // Index 2 is the avatar header; the setting at 0 takes the whole header away, not just its
    // badge.
    if (settings.Get(setting::IsMultiplayerEnabledNew) == 0)
        if (ShopTab* avatars = Tab(2))
            avatars->Owner().SetActive(false);
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { OnAdVideoCompleted(p); });
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [](AdPlacement) {}); // nothing changes; the video button stays
    m_connections.Add(UserProfile::OnGameDataUpdatedEvent, [this](GameDataType type, int value) {
        if (type == GameDataType::Coin)
            ShowCoins(value);
    });
    // The event above reports only changes, so the current balance is put up once by hand.
    if (const UserProfile* profile = UserProfile::Instance())
        ShowCoins(profile->GetTotalCoin());
    // Connects a button to a member function; a header without a button is passed over.
    auto hook = [this](Button* button, void (CustomizeShopPopup::*press)()) {
        if (button)
            m_connections.Add(button->OnClick, [this, press] { (this->*press)(); });
    };
    // Must stay in the order of Tab(), as the same index picks the header and its handler.
    void (CustomizeShopPopup::*tabPresses[])() = { &CustomizeShopPopup::onThemeBtnPressed, &CustomizeShopPopup::onBlockBtnPressed,
                                                    &CustomizeShopPopup::onAvatarBtnPressed, &CustomizeShopPopup::onTileBtnPressed };
    for (int i = 0; i <= kTabs; ++i)
        if (ShopTab* tab = Tab(i))
            hook(tab->GetButton(), tabPresses[i]);
}

void CustomizeShopPopup::OnDisable()
{
    ScreenBase::OnDisable();
    // A video asked for before this opening pays nothing to the next one.
    m_videoFor.reset();
    // The menu is told on closing, after this screen may have changed what the player has seen.
    if (MainMenu* menu = MainMenu::Instance())
        menu->OnNotificationStatus();
}

// Repeats the clean-up of OnDisable. Clearing m_videoFor twice does no harm.
void CustomizeShopPopup::OnDestroy() { OnDisable(); }

// Takes the amount as an argument, so the same method serves the opening balance and each coin
// event.
void CustomizeShopPopup::ShowCoins(int coins)
{
    if (Text* text = m_coinsText.Get(Owner()))
        LocalizationExtention::setText(text, EnUsFormat::Integer(coins));
}

// Tabs.

void CustomizeShopPopup::setTab(Origin origin)
{
    // These two origins are about avatars, so they go straight to tab 3 whatever tab was stored.
    if (origin == Origin::customiseAvatarPurchase || origin == Origin::profile) {
        OpenTab(3, false);
    } else {
        // A stored value outside 1 to 3 opens no tab here. Only tab 1 passes fromStart, which
        // makes OpenTab refresh the headers even if that tab is already current.
        const int last = Locator::Get<Settings>().Get(setting::LastOpenedCustomiseTab);
        if (last >= 1 && last <= kTabs)
            OpenTab(last, last == 1);
    }
    StartRoutine("EnableScrolling", EnableScrollingSoon());
}

Routine CustomizeShopPopup::EnableScrollingSoon()
{
    // The wait outlasts the default slide of 0.2 seconds, so the lists start to scroll once the
    // panes have come to rest.
    co_await Wait::Seconds(1);
    for (int copy = Portrait; copy <= Landscape; ++copy)
        for (int tab = 1; tab <= kTabs; ++tab)
            if (GameObject* pane = Pane(static_cast<Copy>(copy), tab))
                if (auto* scroll = pane->GetComponentInChildren<ScrollRect>(true))
                    scroll->SetEnabled(true);
}

// Returns a reference so that Build can set the flag through it. A number other than 1 or 2 falls
// to the avatar flag, so callers pass 1 to 3.
bool& CustomizeShopPopup::Loaded(int tab) { return tab == 1 ? themeDataLoaded : tab == 2 ? blockDataLoaded : avatarDataLoaded; }

void CustomizeShopPopup::OpenTab(int tab, bool fromStart)
{
    // Opening the current tab again slides nothing; a slide from a pane to itself would have the
    // same pane both coming and going.
    if (curruntTab == tab) {
        if (tab == 1 && fromStart)
            MakeCurrent(1);
        return;
    }
    // Saved first, because MakeCurrent overwrites curruntTab. MakeCurrent in turn must run before
    // Slide, which reads the direction it sets.
    const int leaving = curruntTab;
    MakeCurrent(tab);
    Slide(Portrait, leaving, tab);
    Slide(Landscape, leaving, tab);
    // Built after the slides have started, so the first visit fills a pane that is already
    // switched on.
    if (!Loaded(tab))
        Build(tab);
}

void CustomizeShopPopup::MakeCurrent(int tab)
{
    // Compared before curruntTab changes. Going from 1 to 3 gives right and from 3 to 2 gives
    // left; the first opening starts at 0, so it counts as right.
    direction = curruntTab < tab ? directionOfClickedTab::right : directionOfClickedTab::left;
    curruntTab = tab;
    Locator::Get<Settings>().Set(setting::LastOpenedCustomiseTab, tab);
    // Headers count from 0 and tabs from 1, so header 1 is current for tab 2. The tile header,
    // index 3, is not touched.
    for (int i = 0; i < kTabs; ++i)
        if (ShopTab* header = Tab(i))
            header->SetCurrent(i + 1 == tab);
}

// Moves one copy's panes sideways by the width of the screen. With a width of 1000, going from tab
// 1 to 2 takes the incoming pane from x 1000 to 0 and the outgoing one to -1000; going back
// mirrors the signs. Both tweens share duration and easing, so the panes move together. The y
// values are kept.
void CustomizeShopPopup::Slide(Copy copy, int from, int to)
{
    GameObject* incoming = Pane(copy, to);
    if (!incoming)
        return;
    // A slide still running ends where it is; panes neither leaving nor coming go.
    for (Tween& t : m_slides[copy])
        t.Kill();
    m_slides[copy].clear();
    // Needed after quick taps: with 1 to 2 cut short by 2 to 3, pane 1 would otherwise stay
    // visible where its slide stopped.
    for (int tab = 1; tab <= kTabs; ++tab)
        if (GameObject* pane = Pane(copy, tab); pane && tab != from && tab != to)
            pane->SetActive(false);
    const float w = RectOf(Owner()).Size().x;
    const float side = direction == directionOfClickedTab::right ? 1.0f : -1.0f;
    RectTransform& in = RectOf(*incoming);
    in.SetAnchoredPosition({ side * w, in.AnchoredPosition().y });
    incoming->SetActive(true);
    m_slides[copy].push_back(TweenTo(in, "anchoredPosition", Vec2 { 0, in.AnchoredPosition().y }, timeForChangeTab).SetEase(Ease::Linear));
    // On the first opening from is 0, so no pane leaves.
    if (GameObject* outgoing = from > 0 ? Pane(copy, from) : nullptr) {
        RectTransform& out = RectOf(*outgoing);
        // Held as a Ref because the pane may be destroyed before the slide completes.
        Ref<GameObject> gone = outgoing;
        m_slides[copy].push_back(TweenTo(out, "anchoredPosition", Vec2 { -side * w, out.AnchoredPosition().y }, timeForChangeTab)
                                     .SetEase(Ease::Linear)
                                     .OnComplete([gone] {
                                         if (GameObject* o = gone.Get())
                                             o->SetActive(false);
                                     }));
    }
}

void CustomizeShopPopup::onTabBtnPressed(int tab)
{
    // OpenTab runs as the action of the tap, with fromStart false, so tapping the current tab's
    // header changes nothing.
    Run(*this, "OpenTab", [this, tab] { OpenTab(tab, false); }, { 0.5f, Sound::Tap, 0 });
}

void CustomizeShopPopup::onTileBtnPressed()
{
    // There are no tiles: the header only answers the tap.
    Run(*this, "TileTab", [] {}, { 0.5f, Sound::Tap, 0 });
}

// Lists.

ShopTab* CustomizeShopPopup::Tab(int index)
{
    // Takes a header index from 0 to 3, not a tab number; the header of tab n is index n - 1.
    // Outside that range the result is null.
    Link<ShopTab>* tabs[] = { &m_themeTab, &m_blockTab, &m_avatarTab, &m_tileTab };
    return index >= 0 && index <= kTabs ? tabs[index]->Get(Owner()) : nullptr;
}

// Takes a tab number from 1 to 3 and gives null for others. Callers also check for null because a
// link may find no object.
GameObject* CustomizeShopPopup::Pane(Copy copy, int tab)
{
    Link<GameObject>* panes[2][kTabs] = { { &m_themesPortrait, &m_blocksPortrait, &m_avatarsPortrait },
                                          { &m_themesLandscape, &m_blocksLandscape, &m_avatarsLandscape } };
    return tab >= 1 && tab <= kTabs ? panes[copy][tab - 1]->Get(Owner()) : nullptr;
}

// The cell that BuildCopy clones. Each copy has its own template, and the order of the rows must
// match Pane.
GameObject* CustomizeShopPopup::Template(Copy copy, int tab)
{
    Link<GameObject>* models[2][kTabs] = { { &m_themeItem, &m_blockItem, &m_avatarItem },
                                           { &m_themeItem_LandScape, &m_blockItem_LandScape, &m_avatarItem_LandScape } };
    return tab >= 1 && tab <= kTabs ? models[copy][tab - 1]->Get(Owner()) : nullptr;
}

void CustomizeShopPopup::Build(int tab)
{
    // Set before the cells are made, so OpenTab does not build the same list a second time.
    Loaded(tab) = true;
    BuildCopy(tab, Portrait);
    BuildCopy(tab, Landscape);
}

// Clones the template once per catalogue entry and places each clone beside it, under the same
// parent. The id is the entry's position in the catalogue list, and the same number names the
// cell, its status key and its place in m_cells.
void CustomizeShopPopup::BuildCopy(int tab, Copy copy)
{
    GameObject* model = Template(copy, tab);
    const UserProfile* profile = UserProfile::Instance();
    // Without a template or a profile this copy gets no cells; the other copy is still tried.
    if (!model || !profile)
        return;
    const CustomiseKind kind = kKindOfTab[tab - 1];
    const auto& catalogue = profile->customiseData;
    for (int id = 0; id < profile->CatalogueSize(kind); ++id) {
        GameObject* copyObject = GetScene().Instantiate(*model, model->Parent(), CellNameOf(kind, id));
        CustomiseItem* cell = copyObject ? copyObject->GetComponent<CustomiseItem>() : nullptr;
        if (!cell) {
            Log::Error("customise shop: the ", InfoOf(kind).namePart, " cell template has no cell component");
            return;
        }
        // The cell's class decides which catalogue list it reads, so the template of a tab must
        // carry the class of that tab's kind. The flag true marks a first fill; Reshow passes
        // false.
        if (auto* theme = dynamic_cast<S_ThemeItem*>(cell))
            theme->setData(catalogue.ThemeDataList[id], true);
        else if (auto* block = dynamic_cast<S_BlockItem*>(cell))
            block->setData(catalogue.BlockDataList[id], true);
        else if (auto* avatar = dynamic_cast<S_AvatarItem*>(cell))
            avatar->setData(catalogue.AvatarDataList[id], true);
        // Switched on only once its data is in place.
        copyObject->SetActive(true);
        Ref<CustomiseItem> ref = cell;
        // Turns a handler into a press callback for this cell. The Ref makes a press on a cell
        // that no longer exists do nothing.
        auto bind = [this, ref](void (CustomizeShopPopup::*handler)(CustomiseItem&)) {
            return [this, ref, handler] {
                if (CustomiseItem* c = ref.Get())
                    (this->*handler)(*c);
            };
        };
        using C = CustomiseItem::Control;
        Hook(cell->ButtonOf(C::CheckOn), bind(&CustomizeShopPopup::onCheckOnBtnPressed));
        Hook(cell->ButtonOf(C::CheckOff), bind(&CustomizeShopPopup::onCheckOffBtnPressed));
        Hook(cell->ButtonOf(C::Video), bind(&CustomizeShopPopup::onVideoBtnPressed));
        Hook(cell->ButtonOf(C::Coin), bind(&CustomizeShopPopup::onCoinBtnPressed));
        // Lets CellsOf find the cell by kind and id, without searching the scene.
        m_cells[copy][{ static_cast<int>(kind), id }] = ref;
    }
}

// Gives at most one cell per copy, so up to two. A kind whose tab was not opened yet gives none;
// its cells are filled from the data when they are built.
std::vector<CustomiseItem*> CustomizeShopPopup::CellsOf(CustomiseKind kind, int id)
{
    std::vector<CustomiseItem*> cells;
    for (auto& copy : m_cells)
        if (auto it = copy.find({ static_cast<int>(kind), id }); it != copy.end())
            if (CustomiseItem* cell = it->second.Get())
                cells.push_back(cell);
    return cells;
}

// Refreshes an item's cells after a change. The data goes in first and switches on the control
// that now applies, then hide removes the old one. The call through the member pointer still
// reaches a cell class's own override. Callers store the new status before they come here, and
// check the profile, which is used without a test.
void CustomizeShopPopup::Reshow(CustomiseKind kind, int id, void (CustomiseItem::*hide)())
{
    const UserProfile* profile = UserProfile::Instance();
    for (CustomiseItem* cell : CellsOf(kind, id)) {
        if (auto* theme = dynamic_cast<S_ThemeItem*>(cell))
            theme->setData(profile->customiseData.ThemeDataList[id], false);
        else if (auto* block = dynamic_cast<S_BlockItem*>(cell))
            block->setData(profile->customiseData.BlockDataList[id], false);
        else if (auto* avatar = dynamic_cast<S_AvatarItem*>(cell))
            avatar->setData(profile->customiseData.AvatarDataList[id], false);
        (cell->*hide)();
    }
}

// Layout.

void CustomizeShopPopup::Layout(ScreenOrientation orientation)
{
    const bool landscape = OrientationDetector::IsLandscape(orientation);
    // An orientation that is neither portrait nor landscape leaves the present layout as it is.
    if (!landscape && orientation != ScreenOrientation::Portrait)
        return;
    for (int copy = Portrait; copy <= Landscape; ++copy) {
        // The holders are the parent of the themes pane and its parent.
        GameObject* inner = Pane(static_cast<Copy>(copy), 1) ? Pane(static_cast<Copy>(copy), 1)->Parent() : nullptr;
        GameObject* outer = inner ? inner->Parent() : nullptr;
        // In landscape this is false for copy 0 and true for copy 1, so exactly one copy is shown.
        const bool shown = (copy == Landscape) == landscape;
        if (inner)
            inner->SetActive(shown);
        if (outer)
            outer->SetActive(shown);
        // With RemoveAds at 1 the portrait holder's lower left offset becomes (15, 20), or (15,
        // 50) on an extra tall screen. The landscape holder is not changed.
        if (copy == Portrait && shown && outer && Locator::Get<Settings>().Get(setting::RemoveAds) == 1) {
            const OrientationDetector* detector = OrientationDetector::Instance();
            RectOf(*outer).SetOffsetMin({ 15, detector && detector->isExtraTallResolutionDetected ? 50.0f : 20.0f });
        }
    }
}

// Buttons of the frame.

// Cell buttons.

void CustomizeShopPopup::onCoinBtnPressed(CustomiseItem& cell)
{
    // The action may run after the cell is gone or another screen has come up, so it tests both
    // again. itemSelected changes only if Run accepted the tap.
    Ref<CustomiseItem> ref = &cell;
    if (Run(*this, "OnCoinButton", [this, ref] {
            if (CustomiseItem* c = ref.Get(); c && ButtonPair::IsOnTop(ScreenName))
                UnlockForCoins(*c);
        }, {}))
        itemSelected = ref;
}

void CustomizeShopPopup::onVideoBtnPressed(CustomiseItem& cell)
{
    Ref<CustomiseItem> ref = &cell;
    if (Run(*this, "OnVideoButton", [this, ref] {
            if (CustomiseItem* c = ref.Get(); c && ButtonPair::IsOnTop(ScreenName))
                AskForVideo(*c);
        }, {}))
        itemSelected = ref;
}

void CustomizeShopPopup::onCheckOffBtnPressed(CustomiseItem& cell)
{
    Ref<CustomiseItem> ref = &cell;
    // Takes the item's name instead of the cell, so the selection does not depend on the cell
    // still existing when the action runs.
    const CellName name { cell.Kind(), cell.ItemId() };
    if (Run(*this, "OnCheckOffButton", [this, name] {
            if (ButtonPair::IsOnTop(ScreenName))
                Select(name);
        }, {}))
        itemSelected = ref;
}

// Unlocking and selecting.

void CustomizeShopPopup::makeAllOff(CustomiseKind kind)
{
    // Goes through the whole kind instead of stopping at the first match, so it clears each owned
    // item marked "1" even if there are several. Callers must have checked the profile.
    UserProfile* profile = UserProfile::Instance();
    auto& settings = Locator::Get<Settings>();
    for (int id = 0; id < profile->CatalogueSize(kind); ++id)
        if (profile->IsOwned(kind, id) && settings.Get(StatusKey(kind, id)) == "1") {
            settings.Set(StatusKey(kind, id), "0");
            Reshow(kind, id, &CustomiseItem::disableCheckOnBtn);
        }
}

void CustomizeShopPopup::AnnounceChange(CustomiseKind kind, int id)
{
    UserProfile* profile = UserProfile::Instance();
    switch (kind) {
    case CustomiseKind::Theme:
        // Called before the event, so the profile's part is done when the listeners run.
        profile->ThemeImageContainer();
        CustomizeShopEvents::ThemeChanged();
        break;
    case CustomiseKind::Block:
        CustomizeShopEvents::BlockChanged();
        break;
    case CustomiseKind::Avatar:
        // Set before AvatarChanged, so a listener that reads the profile's picture finds the new
        // one. The tournament is told only if one is registered.
        profile->playerAvatarImage = profile->customiseData.AvatarDataList[id].AvatarImage;
        CustomizeShopEvents::AvatarChanged();
        if (auto* tournament = Locator::Find<TournamentLink>())
            tournament->UpdateAvtarId();
        break;
    }
}

// Here id is the kind's confirmation id, not a catalogue position. If the stack or the popup is
// missing, no confirmation appears and the unlock goes on.
void CustomizeShopPopup::CallCustomisePurchase(int id, bool byWatchAd)
{
    StackManager* stack = StackManager::Instance();
    GameObject* popup = stack ? stack->SpawnUIScreen(PurchaseSuccessfulPopup::ScreenName, false, true) : nullptr;
    if (auto* confirmation = popup ? popup->GetComponent<PurchaseSuccessfulPopup>() : nullptr)
        confirmation->SetMsg(id, byWatchAd);
}

void CustomizeShopPopup::UnlockForCoins(CustomiseItem& cell)
{
    UserProfile* profile = UserProfile::Instance();
    const CustomiseKind kind = cell.Kind();
    const int id = cell.ItemId();
    if (!profile || id >= profile->CatalogueSize(kind))
        return;
    const auto& catalogue = profile->customiseData;
    // The price is read from the catalogue at the moment of payment, not from the number the cell
    // keeps.
    const int price = kind == CustomiseKind::Theme ? catalogue.ThemeDataList[id].Coins
                      : kind == CustomiseKind::Block ? catalogue.BlockDataList[id].Coins
                                                     : catalogue.AvatarDataList[id].Coins;
    // The balance checked, the coins taken and the item owned in one saved change.
    if (!profile->UnlockForCoins(kind, id, price)) {
        // A refused payment leads to the coin shop, and nothing is selected or announced.
        StackManager::OpenShopScreen();
        return;
    }
    // The false means a confirmation for coins. It does not suppress the confirmation; only an
    // empty value does that.
    SwitchOn({ kind, id }, &CustomiseItem::disableCoinsBtn, false);
    profile->OnSpentCoinUpdate(InfoOf(kind).location, price);
    // The balance's listeners hear of the debit last, after the item's own news.
    profile->CoinBalanceChanged();
}

void CustomizeShopPopup::AskForVideo(CustomiseItem& cell)
{
    // Stored before asking, so a completion that arrives during the call already finds its item. A
    // refused request clears it again.
    m_videoFor = CellName { cell.Kind(), cell.ItemId() };
    if (!AskForRewardedVideo(Placement))
        m_videoFor.reset();
}

void CustomizeShopPopup::OnAdVideoCompleted(AdPlacement placement)
{
    // Only a video this shop asked for, and only once.
    if (placement != Placement || !m_videoFor)
        return;
    // Copied out before the reset, as the optional holds nothing afterwards. The delayed call
    // below carries this copy.
    const CellName cell = *m_videoFor;
    m_videoFor.reset();
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(2);
    Invoke("OnVideoAdCompleted", Constants::MethodInvokeDelay(), [this, cell] { OnVideoAdCompleted(cell); });
}

void CustomizeShopPopup::OnVideoAdCompleted(CellName cell)
{
    const UserProfile* profile = UserProfile::Instance();
    // Tested again because the unlock runs later than the request.
    if (!profile || cell.position >= profile->CatalogueSize(cell.kind))
        return;
    SwitchOn(cell, &CustomiseItem::disableVideoBtn, true);
    if (auto* analytics = Locator::Find<AnalyticsLink>())
        analytics->LogWatchVideoOtherLocationEvent(InfoOf(cell.kind).location);
}

void CustomizeShopPopup::Select(CellName cell)
{
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || cell.position >= profile->CatalogueSize(cell.kind))
        return;
    // The empty value means no confirmation: the player already owned this item and only switches
    // to it.
    SwitchOn(cell, &CustomiseItem::disableCheckOffBtn, std::nullopt);
    if (cell.kind == CustomiseKind::Avatar)
        if (UserDataManager* store = UserDataManager::instance())
            store->ShowProfileUpdatedNotification();
}

// The common end of the three ways to switch an item on. If theme 2 is selected and theme 5 is
// unlocked, theme 2 gets "0" and loses its checkOn control, theme 5 is owned and gets "1", its
// cells are refreshed without the control hide names, and the theme listeners are told. Callers
// check the profile and the position first.
void CustomizeShopPopup::SwitchOn(CellName cell, void (CustomiseItem::*hide)(), std::optional<bool> confirmByVideo)
{
    UserProfile* profile = UserProfile::Instance();
    const CustomiseKindInfo& info = InfoOf(cell.kind);
    auto& settings = Locator::Get<Settings>();
    // The old item's "0" and the new one's "1" are one write: a kind never ends with nothing selected.
    settings.BeginBatch();
    makeAllOff(cell.kind);
    // Tests whether a value is present, not whether it is true: false still shows the
    // confirmation, for an unlock by coins.
    if (confirmByVideo)
        CallCustomisePurchase(info.confirmationId, *confirmByVideo);
    // Must come before Reshow, because a cell of an item not yet owned shows its unlock control.
    // For an item already owned it only states the same again.
    profile->AddOwned(cell.kind, cell.position);
    if (auto* analytics = Locator::Find<AnalyticsLink>())
        analytics->LogCustomizeEvent(info.analytics, EnUsFormat::Integer(cell.position));
    settings.Set(StatusKey(cell.kind, cell.position), "1");
    settings.EndBatch();
    // After the batch has ended, so the cells and the listeners work from the finished change.
    Reshow(cell.kind, cell.position, hide);
    AnnounceChange(cell.kind, cell.position);
}

// The driver's view.

nlohmann::json CustomizeShopPopup::DumpState()
{
    nlohmann::json copies = nlohmann::json::object();
    for (int copy = Portrait; copy <= Landscape; ++copy) {
        nlohmann::json cells = nlohmann::json::array();
        // In list order, as the layout places them.
        for (int tab = 1; tab <= kTabs; ++tab) {
            GameObject* pane = Pane(static_cast<Copy>(copy), tab);
            auto* scroll = pane ? pane->GetComponentInChildren<ScrollRect>(true) : nullptr;
            // The cells are the children of "Viewport". A pane without a scroll or a viewport adds
            // nothing to the array.
            GameObject* list = scroll ? scroll->Owner().Find("Viewport") : nullptr;
            for (std::size_t i = 0; list && i < list->ChildCount(); ++i) {
                GameObject* o = list->Child(i);
                // Children that are switched off are left out, so the dump holds only cells that
                // are on in their list.
                auto* cell = o->ActiveSelf() ? o->GetComponent<CustomiseItem>() : nullptr;
                if (cell)
                    cells.push_back({ { "name", o->Name() }, { "controls", cell->ShownControls() }, { "price", cell->Price() } });
            }
        }
        copies[copy == Portrait ? "portrait" : "landscape"] = cells;
    }
    // videoFor is empty when no video is awaited, otherwise the name of the cell that will be
    // unlocked.
    return { { "tab", curruntTab }, { "cells", copies }, { "videoFor", m_videoFor ? CellNameOf(m_videoFor->kind, m_videoFor->position) : "" } };
}

const PropertyTable& CustomizeShopPopup::Properties()
{
    using P = PropertyOf<CustomizeShopPopup>;
    using S = CustomizeShopPopup;
    // Built once, on the first call. The strings are the names by which the links are found, so
    // renaming a member must leave them as they are. timeForChangeTab is registered as a plain
    // value, not as a path to an object.
    static const PropertyTable table {
        P::Path("themeTab", &S::m_themeTab), P::Path("blockTab", &S::m_blockTab), P::Path("avatarTab", &S::m_avatarTab),
        P::Path("tileTab", &S::m_tileTab),
        P::Path("themesPortrait", &S::m_themesPortrait), P::Path("blocksPortrait", &S::m_blocksPortrait),
        P::Path("avatarsPortrait", &S::m_avatarsPortrait), P::Path("themesLandscape", &S::m_themesLandscape),
        P::Path("blocksLandscape", &S::m_blocksLandscape), P::Path("avatarsLandscape", &S::m_avatarsLandscape),
        P::Path("themeItem", &S::m_themeItem), P::Path("blockItem", &S::m_blockItem), P::Path("avatarItem", &S::m_avatarItem),
        P::Path("themeItem_LandScape", &S::m_themeItem_LandScape), P::Path("blockItem_LandScape", &S::m_blockItem_LandScape),
        P::Path("avatarItem_LandScape", &S::m_avatarItem_LandScape),
        P::Path("coinsText", &S::m_coinsText),
        P::Field("timeForChangeTab", &S::timeForChangeTab),
    };
    return table;
}

} // namespace tessivo
