#include "wsa/scene/NewMoreGames.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/UserProfile.h"
#include "shell/Constants.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "shell/layout/OrientationFollower.h"
#include "wsa/scene/RedirectToStorePopup.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tessivo {
namespace {

constexpr const char* kKids = "Kids_Games";
constexpr const char* kOther = "Other_Games";
const Color kMarked { 1, 0.87f, 0.149f, 1 };
const Color kGreyTitle { 0.35f, 0.35f, 0.35f, 1 };

Settings& Stored() { return Locator::Get<Settings>(); }

// Our apps with their campaign codes. This app is not among them, so its
// links carry the caller's default code.
const std::array<std::pair<const char*, const char*>, 9> kCampaigns { {
    { "com.tessivo.hexlink", "hexlink" },
    { "com.tessivo.glowpipes", "glowpipes" },
    { "com.tessivo.marblemaze", "marblemaze" },
    { "com.tessivo.starsort", "starsort" },
    { "com.tessivo.wordweave", "wordweave" },
    { "com.tessivo.kidspaint", "kidspaint" },
    { "com.tessivo.tinyfarm", "tinyfarm" },
    { "com.tessivo.bubbletrail", "bubbletrail" },
    { "com.tessivo.tilegarden", "tilegarden" },
} };

MoreAppsDetails ParseApp(const TemplateNode& n)
{
    MoreAppsDetails a;
    a.appName = n.String("appName");
    a.icon = n.String("icon");
    a.Banner = n.String("Banner");
    a.googleUrl = n.String("googleUrl");
    a.enabled_google = n.Bool("enabled_google", true);
    a.iosUrl = n.String("iosUrl");
    a.windowsUrl = n.String("windowsUrl");
    a.amazonUrl = n.String("amazonUrl");
    a.samsungUrl = n.String("samsungUrl");
    a.enabled_ios = n.Bool("enabled_ios", true);
    a.enabled_windows = n.Bool("enabled_windows", true);
    a.enabled_amazon = n.Bool("enabled_amazon", true);
    a.enabled_samsung = n.Bool("enabled_samsung", true);
    return a;
}

void OpenStore(const std::string& packageId, const char* campaign)
{
    Locator::Get<AppServices>().OpenURL(MoreAppsStoreLink(packageId, campaign));
}

bool IsPortrait(ScreenOrientation o) { return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown; }
bool IsLandscape(ScreenOrientation o) { return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight; }

bool ExtraTall()
{
    OrientationDetector* detector = OrientationDetector::Instance();
    return detector && detector->isExtraTallResolutionDetected;
}

// Offsets in the form the layout speaks of: left, right, top, bottom insets.
void SetBottom(RectTransform& rect, float bottom) { rect.SetOffsetMin({ rect.OffsetMin().x, bottom }); }

} // namespace

const MoreAppsDetails* MoreAppsList::Named(const std::string& appName) const
{
    auto it = std::find_if(apps.begin(), apps.end(), [&](const MoreAppsDetails& a) { return a.appName == appName; });
    return it == apps.end() ? nullptr : &*it;
}

template <typename C>
Property MoreAppsList::Items(MoreAppsList C::* list)
{
    return PropertyOf<C>::Items("App",
        { "appName", "icon", "Banner", "googleUrl", "enabled_google", "iosUrl", "windowsUrl", "amazonUrl", "samsungUrl", "enabled_ios",
          "enabled_windows", "enabled_amazon", "enabled_samsung" },
        [list](const C& c) { return (c.*list).nodes; },
        [list](C& c, const std::vector<TemplateNode>& items) {
            MoreAppsList& l = c.*list;
            l.nodes = items;
            l.apps.clear();
            for (const TemplateNode& item : items)
                l.apps.push_back(ParseApp(item));
        });
}

std::string MoreAppsStoreLink(const std::string& packageId, const std::string& defaultCampaign)
{
    std::string campaign = defaultCampaign;
    const std::string self = Locator::Get<AppServices>().Identifier();
    for (const auto& [package, code] : kCampaigns)
        if (self == package)
            campaign = code;
    return "market://details?id=" + packageId + "&referrer=utm_source%3DSA%26utm_campaign%3D" + campaign;
}

// The screen.

NewMoreGamesScreen::NewMoreGamesScreen()
{
    Action("OnCloseButton", [] {
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
    });
    ReportState([this] {
        NewMoreGames_Layout* tab = SelectedLayoutScript();
        const std::vector<std::string> shown = tab ? tab->ShownIcons() : std::vector<std::string> {};
        return nlohmann::json { { "tab", selectedLayout ? selectedLayout->Name() : "" },
                                { "selected", currentSelectedData ? currentSelectedData->appName : "" }, { "icons", shown } };
    });
}

void NewMoreGamesScreen::OnEnable()
{
    ScreenBase::OnEnable();
    SelectLayoutNamed(Stored().Get(setting::MoreGamesLastSelected));
    ShowSelectedLayout();
}

void NewMoreGamesScreen::SelectLayoutNamed(const std::string& tabName)
{
    if (tabName == kKids)
        selectedLayout = KidsLayout.Get(Owner());
    else if (tabName == kOther)
        selectedLayout = GamesLayout.Get(Owner());
}

void NewMoreGamesScreen::ShowSelectedLayout()
{
    if (!selectedLayout)
        return;
    const std::string name = selectedLayout->Name();
    if (name == kKids) {
        if (GameObject* other = GamesLayout.Get(Owner()))
            other->SetActive(false);
    } else if (name == kOther) {
        if (GameObject* kids = KidsLayout.Get(Owner()))
            kids->SetActive(false);
    }
    Stored().Set(setting::MoreGamesLastSelected, name);
    selectedLayout->SetActive(true);
}

NewMoreGames_Layout* NewMoreGamesScreen::SelectedLayoutScript()
{
    return selectedLayout ? selectedLayout->GetComponent<NewMoreGames_Layout>() : nullptr;
}

bool NewMoreGamesScreen::GetMoreAppsData(const std::string& appName) const
{
    const MoreAppsDetails* app = lst_MoreappsData.Named(appName);
    return app && app->enabled_google;
}

void NewMoreGamesScreen::MarkAsSelected(const std::string& appName)
{
    if (const MoreAppsDetails* app = lst_MoreappsData.Named(appName)) {
        currentSelectedData = *app;
        selectBanner(*app);
    }
}

void NewMoreGamesScreen::selectBanner(const MoreAppsDetails& app)
{
    if (!currentSelectedData)
        return;
    const bool kids = selectedLayout && selectedLayout == KidsLayout.Get(Owner());
    Stored().Set(kids ? setting::KidsLastSelectedAppName : setting::ParentLastSelectedAppName, app.appName);
    if (NewMoreGames_Layout* tab = SelectedLayoutScript())
        tab->UpdateSelectedLayout(currentSelectedData, app);
}

void NewMoreGamesScreen::MarkAsDeSelected()
{
    if (!currentSelectedData || !lst_MoreappsData.Named(currentSelectedData->appName))
        return;
    if (NewMoreGames_Layout* tab = SelectedLayoutScript())
        tab->DeSelectLayout(currentSelectedData);
}

// The tabs' buttons and icons are bound by the tabs, which pass what was tapped.
void NewMoreGamesScreen::OnLayoutChangePressed(const std::string& tabName)
{
    ScreenBase::Run(*this, "OnLayoutChange", [this, tabName] {
        UIAudioController* sound = UIAudioController::Instance();
        if (sound && (Owner().Find("Main-Content/Top_Panel/Header-Panel/panel_1") || Owner().Find("Main-Content/Top_Panel/Header-Panel/panel_2")))
            sound->OnButtonTap();
        if (selectedLayout && selectedLayout->Name() == tabName)
            return;
        MarkAsDeSelected();
        SelectLayoutNamed(tabName);
        Invoke("ShowSelectedLayout", 0.3, [this] { ShowSelectedLayout(); });
    }, { 0.7f, Sound::Tap, 0 });
}

void NewMoreGamesScreen::OnGameIconClick(GameObject& icon)
{
    const bool hasButton = icon.GetComponent<Button>() != nullptr;
    const std::string appName = icon.Name();
    ScreenBase::Run(*this, "OnGameIconClick", [this, appName] {
        // Before any selection there is nothing to move the mark from: the tap selects nothing.
        if (const MoreAppsDetails* app = lst_MoreappsData.Named(appName))
            selectBanner(*app);
    }, { 0.7f, hasButton ? Sound::Tap : Sound::None, 0 });
}

void NewMoreGamesScreen::OnGameBannerClick()
{
    ScreenBase::Run(*this, "OnGameBannerClick", [this] {
        if (currentSelectedData)
            OpenStore(currentSelectedData->googleUrl, MoreAppsCampaign::kMoreGamesScreen);
    }, { 0.7f, Sound::Tap, 0.3f });
}

const PropertyTable& NewMoreGamesScreen::Properties()
{
    using P = PropertyOf<NewMoreGamesScreen>;
    using S = NewMoreGamesScreen;
    static const PropertyTable table {
        P::Path("KidsLayout", &S::KidsLayout),
        P::Path("GamesLayout", &S::GamesLayout),
        MoreAppsList::Items(&S::lst_MoreappsData),
    };
    return table;
}

// A tab.

NewMoreGamesScreen* NewMoreGames_Layout::Main()
{
    if (NewMoreGamesScreen* main = mainScript.Get(Owner()))
        return main;
    return Owner().GetComponentInParent<NewMoreGamesScreen>();
}

bool NewMoreGames_Layout::IsKids()
{
    if (GameObject* kids = KidsLayout.Get(Owner()))
        return kids == &Owner();
    return Owner().Name() == kKids;
}

void NewMoreGames_Layout::OnEnable()
{
    NewMoreGamesScreen* main = Main();
    if (!main)
        return;
    if (RectTransform* area = iconArea.Get(Owner()))
        for (std::size_t i = 0; i < area->Owner().ChildCount(); ++i) {
            GameObject* icon = area->Owner().Child(i);
            icon->SetActive(main->GetMoreAppsData(icon->Name()));
            if (auto* button = icon->GetComponent<Button>())
                m_taps.Add(button->OnClick, [main, icon] { main->OnGameIconClick(*icon); });
        }
    if (Graphic* other = PanelTitle_other.Get(Owner()))
        other->SetColor(kGreyTitle);
    if (Graphic* current = PanelTitle_current.Get(Owner()))
        current->SetColor(Color::White());
    if (Button* banner = m_bannerButton.Get(Owner()))
        m_taps.Add(banner->OnClick, [main] { main->OnGameBannerClick(); });
    if (Button* other = m_otherTabButton.Get(Owner()))
        m_taps.Add(other->OnClick, [this, main] { main->OnLayoutChangePressed(IsKids() ? kOther : kKids); });
    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation) { Invoke("ChangeLayout", 0.2, [this] { ChangeLayout(); }); });

    const bool kids = IsKids();
    const std::string last = Stored().Find(kids ? setting::KidsLastSelectedAppName : setting::ParentLastSelectedAppName).value_or(defaultAppName);
    if (!last.empty())
        main->MarkAsSelected(last);
    // The other tab's badge shows until that tab has been opened once; this tab's goes for good.
    const bool kidsSeen = Stored().Get(setting::MoreGamesKidsLayoutOpend) != 0;
    const bool gamesSeen = Stored().Get(setting::MoreGamesGamesLayoutOpend) != 0;
    auto badge = [this](Link<Graphic>& title) -> GameObject* {
        Graphic* g = title.Get(Owner());
        return g ? g->Owner().Find("img_badge") : nullptr;
    };
    if ((!kids && !kidsSeen) || (kids && !gamesSeen))
        if (GameObject* b = badge(PanelTitle_other))
            b->SetActive(true);
    if (GameObject* b = badge(PanelTitle_current))
        b->SetActive(false);
    Stored().Set(kids ? setting::MoreGamesKidsLayoutOpend : setting::MoreGamesGamesLayoutOpend, 1);
    ChangeLayout();
}

void NewMoreGames_Layout::OnDisable()
{
    m_connections.Clear();
    m_taps.Clear();
}

void NewMoreGames_Layout::Mark(const std::string& appName, bool selected)
{
    RectTransform* area = iconArea.Get(Owner());
    GameObject* icon = area ? area->Owner().Find(appName) : nullptr;
    if (!icon)
        return;
    if (GameObject* border = icon->Find("img_border"))
        border->SetActive(selected);
    if (GameObject* name = icon->Find("txt_name"))
        if (auto* text = name->GetComponent<Text>())
            text->SetColor(selected ? kMarked : Color::White());
}

void NewMoreGames_Layout::UpdateSelectedLayout(std::optional<MoreAppsDetails>& current, const MoreAppsDetails& app)
{
    if (current)
        Mark(current->appName, false);
    Mark(app.appName, true);
    if (RectTransform* banner = gamebanner.Get(Owner()))
        if (auto* image = banner->Owner().GetComponent<Image>())
            image->SetSprite(app.Banner);
    current = app;
}

void NewMoreGames_Layout::DeSelectLayout(std::optional<MoreAppsDetails>& current)
{
    if (current)
        Mark(current->appName, false);
}

void NewMoreGames_Layout::ChangeLayout()
{
    if (GameObject* levelComplete = LevelCompleteBanner.Get(Owner()))
        levelComplete->SetActive(IsRequiredToShowAllLevelComplete);
    const ScreenOrientation orientation = OrientationFollower::CurrentOrientation();
    RectTransform* content = Content_MoreGames.Get(Owner());
    RectTransform* main = MainContent.Get(Owner());
    RectTransform* banner = gamebanner.Get(Owner());
    RectTransform* message = Kids_message_banner.Get(Owner());
    RectTransform* area = iconArea.Get(Owner());
    GridLayoutGroup* grid = IconGrid.Get(Owner());
    ContentSizeFitter* fitter = grid ? grid->Owner().GetComponent<ContentSizeFitter>() : nullptr;
    const bool kids = IsKids();
    auto place = [](RectTransform* rect, Vec2 size, std::optional<Vec2> at = {}) {
        if (!rect)
            return;
        rect->SetSizeDelta(size);
        if (at)
            rect->SetAnchoredPosition(*at);
    };
    if (IsPortrait(orientation)) {
        if (content) {
            const Vec2 parent = content->ParentRect().Size();
            const float scale = ExtraTall() && parent.x > 0 ? parent.x / 640 : 1;
            if (ExtraTall())
                content->SetLocalScale({ scale, scale, 1 });
            content->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
            content->SetPivot({ 0.5f, 0.5f });
            content->SetAnchoredPosition({ 0, 0 });
            content->SetSizeDelta({ 640, 1136 });
        }
        if (main)
            SetBottom(*main, 90);
        if (grid)
            grid->SetEnabled(true);
        float vertical = 35;
        if (kids) {
            place(banner, { 576, 356 }, Vec2 { 0, -100 });
            place(message, { 588, 100 });
            vertical = 55;
        } else {
            place(banner, { 576, 356 }, Vec2 { 0, IsRequiredToShowAllLevelComplete ? -95.0f : -60.0f });
        }
        if (grid && fitter && area) {
            area->SetPivot({ 0.5f, 0 });
            fitter->SetEnabled(false);
            area->SetOffsetMin({ 0, area->OffsetMin().y });
            area->SetOffsetMax({ 0, area->OffsetMax().y });
        }
        if (area)
            area->SetSizeWithCurrentAnchors(Axis::Vertical, 383);
        if (grid) {
            grid->SetCellSize({ 100, 100 });
            grid->SetSpacing({ 20, vertical });
            grid->SetConstraint(GridLayoutGroup::Constraint::Flexible, grid->ConstraintCount());
        }
        Invoke("ReSpaceRows", 0.1, [this] { ReSpaceRows(); });
    } else if (IsLandscape(orientation)) {
        if (content) {
            content->SetLocalScale({ 1, 1, 1 });
            content->SetAnchors({ 0, 0 }, { 1, 1 });
            content->SetOffsetMin({ 100, 0 });
            content->SetOffsetMax({ -100, 0 });
        }
        if (main)
            SetBottom(*main, 30);
        if (grid)
            grid->SetEnabled(true);
        if (kids) {
            place(message, { 490, 75 });
            place(banner, { 490, 297 }, Vec2 { 0, -75 });
        } else {
            place(banner, ExtraTall() ? Vec2 { 515, 320 } : Vec2 { 600, 370 });
            if (IsRequiredToShowAllLevelComplete) {
                place(banner, { 490, 297 }, Vec2 { 0, -100 });
                if (grid)
                    grid->SetCellSize({ 100, 100 });
            } else if (banner) {
                banner->SetAnchoredPosition({ 0, 0 });
            }
        }
        if (fitter)
            fitter->SetEnabled(true);
        if (area) {
            area->SetSizeWithCurrentAnchors(Axis::Vertical, 200);
            area->SetAnchoredPosition({ area->AnchoredPosition().x, 0 });
        }
        if (grid) {
            grid->SetSpacing({ 25, 0 });
            grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount, 1);
        }
        Invoke("GridPivot", 0.1, [this] {
            RectTransform* area = iconArea.Get(Owner());
            if (!area)
                return;
            const bool wider = area->Size().x > RectOf(Owner()).Size().x;
            area->SetPivot({ wider ? 0.0f : 0.5f, 0 });
        });
    }
}

std::vector<std::string> NewMoreGames_Layout::ShownIcons()
{
    std::vector<std::string> names;
    if (RectTransform* area = iconArea.Get(Owner()))
        for (std::size_t i = 0; i < area->Owner().ChildCount(); ++i)
            if (GameObject* icon = area->Owner().Child(i); icon->ActiveSelf())
                names.push_back(icon->Name());
    return names;
}

void NewMoreGames_Layout::ReSpaceRows()
{
    GridLayoutGroup* grid = IconGrid.Get(Owner());
    RectTransform* area = iconArea.Get(Owner());
    if (!grid || !area)
        return;
    grid->SetEnabled(false); // the positions below are set by hand
    std::vector<RectTransform*> icons;
    for (std::size_t i = 0; i < area->Owner().ChildCount(); ++i)
        if (GameObject* icon = area->Owner().Child(i); icon->ActiveSelf())
            icons.push_back(&RectOf(*icon));
    if (icons.empty())
        return;
    const float firstRow = icons.front()->AnchoredPosition().y;
    const auto next = std::find_if(icons.begin(), icons.end(), [&](RectTransform* r) { return r->AnchoredPosition().y != firstRow; });
    const int k = static_cast<int>(next - icons.begin());
    if (k == 5 || next == icons.end())
        return;
    const float s = grid->Spacing().x;
    float x = 2 * s + (s * static_cast<float>(k - 1) + 50 * static_cast<float>(k)) / static_cast<float>(9 - k);
    for (auto it = next; it != icons.end(); ++it, x += 80 + 2 * s)
        (*it)->SetAnchoredPosition({ x, (*it)->AnchoredPosition().y });
}

const PropertyTable& NewMoreGames_Layout::Properties()
{
    using P = PropertyOf<NewMoreGames_Layout>;
    using L = NewMoreGames_Layout;
    static const PropertyTable table {
        P::Path("mainScript", &L::mainScript),
        P::Path("KidsLayout", &L::KidsLayout),
        P::Path("GamesLayout", &L::GamesLayout),
        P::Path("LevelCompleteBanner", &L::LevelCompleteBanner),
        P::Path("iconArea", &L::iconArea),
        P::Path("IconGrid", &L::IconGrid),
        P::Path("gamebanner", &L::gamebanner),
        P::Path("Kids_message_banner", &L::Kids_message_banner),
        P::Path("MainContent", &L::MainContent),
        P::Path("Content_MoreGames", &L::Content_MoreGames),
        P::Path("PanelTitle_current", &L::PanelTitle_current),
        P::Path("PanelTitle_other", &L::PanelTitle_other),
        P::Path("bannerButton", &L::m_bannerButton),
        P::Path("otherTabButton", &L::m_otherTabButton),
        P::Field("IsRequiredToShowAllLevelComplete", &L::IsRequiredToShowAllLevelComplete),
        P::Field("defaultAppName", &L::defaultAppName),
    };
    return table;
}

// The settings strip.

MoreGamesSettings::~MoreGamesSettings()
{
    Locator::Withdraw<MoreGamesSettings>(this);
}

void MoreGamesSettings::Awake()
{
    if (!Locator::ProvideFirst<MoreGamesSettings>(this)) {
        Owner().Destroy();
        return;
    }
}

void MoreGamesSettings::OnEnable()
{
    StackManager* stack = StackManager::Instance();
    const std::string top = stack ? stack->PeekScreenName() : "";
    const bool onFailure = top == "LevelFailedPopup" || top == "RescueTimePopup";
    if (GameObject* label = Owner().Find("txt_ourgames")) {
        if (auto* text = label->GetComponent<Text>())
            text->SetColor(onFailure ? Color::White() : blue);
        if (GameObject* underline = label->Find("img_name_underline"))
            if (auto* image = underline->GetComponent<Image>())
                image->SetSprite(onFailure ? white_line : blue_line);
    }
    if (GameObject* icons = Icons.Get(Owner()))
        for (std::size_t i = 0; i < icons->ChildCount(); ++i)
            if (auto* button = icons->Child(i)->GetComponent<Button>())
                m_connections.Add(button->OnClick, [this, name = icons->Child(i)->Name()] { OnGameIconClick(name); });
}

void MoreGamesSettings::OnDisable() { m_connections.Clear(); }

void MoreGamesSettings::OnGameIconClick(const std::string& appName)
{
    // The strip is no screen of its own: the press is taken here.
    ScreenBase::Run(*this, "OnGameIconClick", [this, appName] {
        if (const MoreAppsDetails* app = lst_MoreappsData.Named(appName))
            currentSelectedData = *app;
        if (SaidNoConnection())
            return;
        StackManager* stack = StackManager::Instance();
        GameObject* screen = stack ? stack->SpawnUIScreen("RedirectHouseAdPopup") : nullptr;
        auto* popup = screen ? screen->GetComponent<RedirectToStorePopup>() : nullptr;
        if (popup && currentSelectedData)
            popup->ShowApp(currentSelectedData->Banner, MoreAppsStoreLink(currentSelectedData->googleUrl, MoreAppsCampaign::kMoreGamesScreen));
    }, { 0.7f, ScreenBase::Sound::Tap, 0 });
}

const PropertyTable& MoreGamesSettings::Properties()
{
    using P = PropertyOf<MoreGamesSettings>;
    using M = MoreGamesSettings;
    static const PropertyTable table {
        MoreAppsList::Items(&M::lst_MoreappsData),
        P::Path("Icons", &M::Icons),
        P::Field("blue_line", &M::blue_line),
        P::Field("white_line", &M::white_line),
        P::Field("blue", &M::blue),
    };
    return table;
}

// The house-ad picture.

const std::vector<std::string>& HandleHouseAds::PackageIds()
{
    static const std::vector<std::string> ids { "com.tessivo.hexlink", "com.tessivo.glowpipes", "com.tessivo.marblemaze", "com.tessivo.starsort",
                                                "com.tessivo.wordweave", "com.tessivo.kidspaint", "com.tessivo.tinyfarm", "com.tessivo.bubbletrail" };
    return ids;
}

void HandleHouseAds::OnEnable()
{
    if (selectedAd >= 1 && selectedAd <= 8) {
        const auto at = static_cast<std::size_t>(selectedAd - 1);
        if (auto* image = Owner().GetComponent<Image>(); image && at < m_sprites.size())
            image->SetSprite(m_sprites[at]);
        url = PackageIds()[at];
    }
    selectedAd = selectedAd + 1 > 8 ? 1 : selectedAd + 1;
    if (auto* button = Owner().GetComponent<Button>())
        m_connections.Add(button->OnClick, [this] { HouseAdClicked(); });
}

void HandleHouseAds::OnDisable() { m_connections.Clear(); }

void HandleHouseAds::HouseAdClicked()
{
    ScreenBase::Run(*this, "HouseAdClicked", [this] {
        if (!url.empty())
            OpenStore(url, MoreAppsCampaign::kHouseAd);
    }, { 0.5f, ScreenBase::Sound::Tap, Constants::MethodInvokeDelay() });
}

const PropertyTable& HandleHouseAds::Properties()
{
    using P = PropertyOf<HandleHouseAds>;
    using A = HandleHouseAds;
    static const PropertyTable table {
        P::Items("Ad", { "sprite" },
            [](const A& a) {
                std::vector<TemplateNode> items;
                for (const std::string& sprite : a.m_sprites)
                    items.push_back(Item("Ad", { { "sprite", sprite } }));
                return items;
            },
            [](A& a, const std::vector<TemplateNode>& items) {
                a.m_sprites.clear();
                for (const TemplateNode& item : items)
                    a.m_sprites.push_back(item.String("sprite"));
            }),
    };
    return table;
}

void RegisterNewMoreGamesComponents()
{
    ComponentRegistry::Register<NewMoreGamesScreen>("NewMoreGamesScreen");
    ComponentRegistry::Register<NewMoreGames_Layout>("NewMoreGames_Layout");
    ComponentRegistry::Register<MoreGamesSettings>("MoreGamesSettings");
    ComponentRegistry::Register<HandleHouseAds>("HandleHouseAds");
}

} // namespace tessivo
