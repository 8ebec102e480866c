/*
 * Runs one tab of the more-games screen: it wires the taps, marks the selected icon and lays the
 * tab out for portrait or landscape. OnEnable does the set-up and ends in ChangeLayout; OnDisable
 * drops the connections it made. The selected record belongs to the caller, which hands it to
 * UpdateSelectedLayout and DeSelectLayout by reference. ReSpaceRows and the landscape pivot step
 * run a moment after ChangeLayout, because they read positions and sizes that the grid has to work
 * out first.
 */
#include "wsa/scene/NewMoreGames_Layout.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/OrientationDetector.h"
#include "shell/layout/OrientationFollower.h"
#include "wsa/scene/NewMoreGamesScreen.h"

#include <algorithm>

namespace tessivo {

namespace {
const Color kMarked { 1, 0.87f, 0.149f, 1 };
const Color kGreyTitle { 0.35f, 0.35f, 0.35f, 1 };

// Upside-down portrait counts as portrait and both landscape directions count as one; for an
// orientation outside these four ChangeLayout moves nothing.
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

// The linked screen wins; without a link, one is looked for among the parents. On null OnEnable
// does nothing.
NewMoreGamesScreen* NewMoreGames_Layout::Main()
{
    if (NewMoreGamesScreen* main = mainScript.Get(Owner()))
        return main;
    return Owner().GetComponentInParent<NewMoreGamesScreen>();
}

// With a KidsLayout link the answer is whether it points to this very object; the name decides
// only when the link leads nowhere.
bool NewMoreGames_Layout::IsKids()
{
    if (GameObject* kids = KidsLayout.Get(Owner()))
        return kids == &Owner();
    return Owner().Name() == MoreAppsTab::kKids;
}

void NewMoreGames_Layout::OnEnable()
{
    NewMoreGamesScreen* main = Main();
    if (!main)
        return;
    if (RectTransform* area = iconArea.Get(Owner()))
        for (std::size_t i = 0; i < area->Owner().ChildCount(); ++i) {
            GameObject* icon = area->Owner().Child(i);
            // An icon's object name is its app name, so an icon the screen has no record for is
            // hidden.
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
        m_taps.Add(other->OnClick, [this, main] { main->OnLayoutChangePressed(IsKids() ? MoreAppsTab::kOther : MoreAppsTab::kKids); });
    // The event's own value is not used: ChangeLayout asks OrientationFollower for the orientation
    // when it runs, 0.2 seconds later.
    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation) { Invoke("ChangeLayout", 0.2, [this] { ChangeLayout(); }); });

    const bool kids = IsKids();
    // Each tab remembers its own last app. defaultAppName stands in when nothing is stored; a
    // stored empty name is kept and marks nothing.
    const std::string last = Locator::Get<Settings>().Find(kids ? setting::KidsLastSelectedAppName : setting::ParentLastSelectedAppName).value_or(defaultAppName);
    if (!last.empty())
        main->MarkAsSelected(last);
    // The other tab's badge shows until that tab has been opened once; this tab's goes for good.
    const bool kidsSeen = Locator::Get<Settings>().Get(setting::MoreGamesKidsLayoutOpend) != 0;
    const bool gamesSeen = Locator::Get<Settings>().Get(setting::MoreGamesGamesLayoutOpend) != 0;
    auto badge = [this](Link<Graphic>& title) -> GameObject* {
        Graphic* g = title.Get(Owner());
        return g ? g->Owner().Find("img_badge") : nullptr;
    };
    // Opening the kids tab while the games tab was never opened shows the badge on the other
    // title. Once the other tab has been seen, its badge is left as it stands, not switched off.
    if ((!kids && !kidsSeen) || (kids && !gamesSeen))
        if (GameObject* b = badge(PanelTitle_other))
            b->SetActive(true);
    if (GameObject* b = badge(PanelTitle_current))
        b->SetActive(false);
    Locator::Get<Settings>().Set(kids ? setting::MoreGamesKidsLayoutOpend : setting::MoreGamesGamesLayoutOpend, 1);
    ChangeLayout();
}

// Both sets hold handlers that capture this tab or its screen. Dropping them keeps a disabled tab
// from reacting and the next OnEnable from adding a second handler to the same button.
void NewMoreGames_Layout::OnDisable()
{
    m_connections.Clear();
    m_taps.Clear();
}

// Shows or hides the border of the icon called appName and colours its name. An app without an
// icon in this tab is passed over, so callers need no check.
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
    // The old mark comes off before the new one goes on. When the same app is picked again, the
    // reverse order would leave it unmarked.
    if (current)
        Mark(current->appName, false);
    Mark(app.appName, true);
    if (RectTransform* banner = gamebanner.Get(Owner()))
        if (auto* image = banner->Owner().GetComponent<Image>())
            image->SetSprite(app.Banner);
    current = app;
}

// Takes the mark off the icon but keeps the record in current, so the caller still has the app.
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
            // The content is 640 wide and, on an extra tall screen, scaled to its parent's width:
            // a parent 720 wide gives 720 / 640 = 1.125. A parent without a width gives 1, not a
            // scale of zero.
            const float scale = ExtraTall() && parent.x > 0 ? parent.x / 640 : 1;
            if (ExtraTall())
                content->SetLocalScale({ scale, scale, 1 });
            // With both anchors at one point the size delta is the size itself, so 640 x 1136
            // holds whatever the parent's size.
            content->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
            content->SetPivot({ 0.5f, 0.5f });
            content->SetAnchoredPosition({ 0, 0 });
            content->SetSizeDelta({ 640, 1136 });
        }
        if (main)
            SetBottom(*main, 90);
        // ReSpaceRows switches the grid off, so it has to be on again to place the icons anew.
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
            // The fitter goes off before the area is sized, as it could otherwise put its own size
            // over the fixed height of 383.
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
        // The delay gives the grid time to place the icons: ReSpaceRows finds the row break from
        // their positions.
        Invoke("ReSpaceRows", 0.1, [this] { ReSpaceRows(); });
    } else if (IsLandscape(orientation)) {
        if (content) {
            // Undoes the scale that portrait sets on an extra tall screen.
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
            // Measured once the strip has its new width. A strip of 900 in a tab of 800 pivots on
            // its left end, one of 600 on its middle.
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
    // The grid gives one row a single y, so the first icon with another y starts the second row,
    // and its index k is the number of icons in the first.
    const float firstRow = icons.front()->AnchoredPosition().y;
    const auto next = std::find_if(icons.begin(), icons.end(), [&](RectTransform* r) { return r->AnchoredPosition().y != firstRow; });
    const int k = static_cast<int>(next - icons.begin());
    // A first row of five, or a single row, keeps the places the grid gave it.
    if (k == 5 || next == icons.end())
        return;
    const float s = grid->Spacing().x;
    // With spacing 20 and four icons in the first row, x = 40 + (20 * 3 + 50 * 4) / 5 = 92. The
    // step 80 + 2 * 20 = 120 is a cell of 100 plus the spacing, so the next icons stand at 212 and
    // 332.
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

} // namespace tessivo
