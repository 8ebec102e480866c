/*
 * Runs a two-tab catalogue of games, Parent and Child, each laid out for portrait and landscape
 * with icon pages to swipe and a banner for the chosen game. The tab table filled in the
 * constructor lets one set of methods serve both tabs and both orientations. Start reads the
 * stored tab and builds the portrait pages; the landscape ones are built at the first turn to
 * landscape. An icon tap goes through OnIconButonClick to SelectGame, which stores the id that the
 * store link and the icon marking read later. Pages turn by a named timer that is set again when a
 * slide completes.
 */
#include "wsa/scene/MoreGamesMainMenu.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/SwipeGesture.h"
#include "engine/ui/Text.h"
#include "platform/render/DownloadedPicture.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/Constants.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"
#include "shell/layout/OrientationFollower.h"
#include "wsa/SpotAdController.h"
#include "wsa/scene/GameSelection.h"
#include "wsa/scene/IconSizeHandler.h"
#include "wsa/scene/MoreGamesMainMenu1.h"
#include "wsa/scene/RedirectToStorePopup.h"

#include <algorithm>
#include <optional>

namespace tessivo {
namespace {

Settings& Stored() { return Locator::Get<Settings>(); }

const std::vector<SpotAdDetails>& NoGames()
{
    // Static, so that the returned reference stays valid when there is no controller.
    static const std::vector<SpotAdDetails> none;
    return none;
}

MoreGamesPages Pages(int perPage, float step, float height, float childHeight, std::vector<std::string> rows)
{
    return { perPage, step, height, childHeight, std::move(rows) };
}

// The slots of a page, row after row.
std::vector<GameObject*> Slots(GameObject& page, const std::vector<std::string>& rows)
{
    std::vector<GameObject*> slots;
    for (const std::string& row : rows)
        if (GameObject* r = page.Find(row))
            for (std::size_t i = 0; i < r->ChildCount(); ++i)
                slots.push_back(r->Child(i));
    return slots;
}

} // namespace

// By default a portrait page is set up for 12 games and a landscape page for 8, with pages 610 and
// 1130 apart.
MoreGamesMainMenu::MoreGamesMainMenu()
    : MoreGamesMainMenu(Variant { { Pages(12, 610, 450, 450, { "TopPart", "BottomPart", "BottomPart1" }),
                                    Pages(8, 1130, 450, 300, { "TopPart" }) },
                                  false })
{
}

MoreGamesMainMenu::MoreGamesMainMenu(Variant variant) : m_variant(std::move(variant))
{
    // The choice is stored at once, while the visible switch waits 0.1 s. The icons are told to
    // mark themselves at 0.3 s, after the new tab's content is active, since a GameSelection
    // listens only while it shows.
    Action("OnParentButton", [this] {
        m_selected = "Parent";
        Stored().Set(setting::MoreGamesLastSelectedTab, "Parent");
        Invoke("TabSelection", 0.1, [this] { TabSelection(); });
        Invoke("GameIconSelection", 0.3, [this] { GameIconSelection(); });
    });
    Action("OnChildButton", [this] {
        m_selected = "Child";
        Stored().Set(setting::MoreGamesLastSelectedTab, "Child");
        // Opening this tab hides both badges, and the 1 stored below makes OnEnable hide them at
        // later openings too.
        for (Link<GameObject>* badge : { &BadgePortrait, &BadgeLandscape })
            if (GameObject* b = badge->Get(Owner()))
                b->SetActive(false);
        Stored().Set(setting::IsChildTabOpen, 1);
        Invoke("TabSelection", 0.1, [this] { TabSelection(); });
        Invoke("GameIconSelection", 0.3, [this] { GameIconSelection(); });
    });
    Action("OnBannerClick", [this] { OpenBannerGame(); }, [this] { BannerTaken(); });
    Action("OnCloseButton", [] {
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
    });
    ReportState([this] { return State(); });
    // Each pair lists the portrait link before the landscape one, the order by which Orient
    // indexes it. The entries point at this object's own links, so they are good only as long as
    // the screen itself.
    m_tabs[0] = { "Parent", { &ParentMainContent, &ParentMainContent_LandScape }, { &ParentContent, &ParentContent_Landscape },
                  { &ParentPagging, &ParentPagging_Landscape }, { &BannerObjParent, &BannerObjParent_LandScape },
                  { &SelectedGameNameTextParent, &SelectedGameNameTextParent_LandScape }, { &ParentSelectionTab, &ParentSelectionTab_Landscape },
                  { &NoGamesParent, &NoGamesParent_LandScape } };
    m_tabs[1] = { "Child", { &ChildMainContent, &ChildMainContent_LandScape }, { &ChildContent, &ChildContent_Landscape },
                  { &ChildPagging, &ChildPagging_Landscape }, { &BannerObjChild, &BannerObjChild_Landscape },
                  { &SelectedGameNameTextChild, &SelectedGameNameTextChild_LandScape }, { &ChildSlectionTab, &ChildSlectionTab_Landscape },
                  { &NoGamesChild, &NoGamesChild_LandScape } };
}

MoreGamesMainMenu::~MoreGamesMainMenu()
{
    // Gives up the place taken in Awake, so that a later screen can be the first again.
    Locator::Withdraw<MoreGamesMainMenu>(this);
}

void MoreGamesMainMenu::Awake()
{
    if (!Locator::ProvideFirst<MoreGamesMainMenu>(this)) {
        Owner().Destroy(); // one live screen at a time
        return;
    }
}

const std::vector<SpotAdDetails>& MoreGamesMainMenu::ParentList() const
{
    SpotAdController* spot = SpotAdController::instance();
    return spot ? spot->ParentGameList : NoGames();
}

std::string MoreGamesMainMenu::StoredGame(const Tab& tab) const
{
    // BuildPages and TabSelection treat an empty id as no choice and fall back to the first game
    // of their list.
    return Stored().Get(tab.name == "Parent" ? setting::MoreGamesLastSelectedGameParent : setting::MoreGamesLastSelectedGameChild);
}

void MoreGamesMainMenu::OnEnable()
{
    ScreenBase::OnEnable();
    m_connections.Add(SwipeGesture::OnSwipeStart, [this](Vec2 p) { OnSwipeStart(p); });
    m_connections.Add(SwipeGesture::OnSwipeEnd, [this](Vec2 p) { OnSwipeEnd(p); });
    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation o) { ApplyOrientation(o); });
    // The orientation may have changed while the screen was off, so it is applied now and not only
    // at the next event.
    ApplyOrientation(OrientationFollower::CurrentOrientation());
    if (Stored().Get(setting::IsChildTabOpen) == 1)
        for (Link<GameObject>* badge : { &BadgePortrait, &BadgeLandscape })
            if (GameObject* b = badge->Get(Owner()))
                b->SetActive(false);
    // BuildPages selects the stored game by the same path as a tap, and this flag keeps that
    // selection silent.
    m_notAllowTapSound = true;
    Enabled();
}

void MoreGamesMainMenu::Start()
{
    const RemoteConfig* remote = Locator::Find<RemoteConfig>();
    const std::string speed = remote ? remote->remoteConfigData().spotad_swipeanimation_speed : "6";
    // The wait between page turns comes as text, in seconds, and is 6 when there is no remote
    // config.
    m_swipeSpeed = Constants::FloatParseHandle(speed).value_or(0);
    // Anything read back other than "Parent" opens the Child tab.
    m_selected = Stored().Get(setting::MoreGamesLastSelectedTab) == "Parent" ? "Parent" : "Child";
    StartTurning(Open());
    TabSelection();
    auto build = [this] {
        SpotAdController* spot = SpotAdController::instance();
        BuildPages(m_tabs[0], ParentList(), Portrait);
        if (BuildsChildTab())
            BuildPages(m_tabs[1], spot ? spot->ChildGameList : NoGames(), Portrait);
    };
    // The variant with shipped games builds at once. The other waits 0.1 s, and the delayed call
    // takes a copy of build because the local one is gone by then.
    if (m_variant.resourceGames)
        build();
    else
        Invoke("Build", 0.1, [this, build] {
            build();
            if (IsAllLevelComplete)
                AllLevelsCompleteLayout();
        });
}

// With every level played the "more levels coming" note takes the top of the
// Parent tab, so its banner and pages move down and shrink.
void MoreGamesMainMenu::AllLevelsCompleteLayout()
{
    // A missing object is logged and comes back as null, which place ignores, so one absent part
    // does not stop the rest of the layout.
    auto child = [this](Link<GameObject>& parent, const char* name) -> RectTransform* {
        GameObject* object = parent.Get(Owner());
        GameObject* found = object ? object->Find(name) : nullptr;
        if (!found)
            Log::Warning(Owner().Name(), ": no \"", name, "\" for the all-levels-complete layout; left as it is");
        return found ? &RectOf(*found) : nullptr;
    };
    auto place = [](RectTransform* rect, Vec2 at, std::optional<Vec2> size = {}) {
        if (!rect)
            return;
        rect->SetAnchoredPosition(at);
        if (size)
            rect->SetSizeDelta(*size);
    };
    for (Link<GameObject>* note : { &MoreLevelsComming, &MoreLevelsComming_Land }) {
        if (GameObject* shown = note->Get(Owner()))
            shown->SetActive(true);
        else
            Log::Warning(Owner().Name(), ": the all-levels-complete note is missing; nothing to show");
    }
    if (GameObject* main = ParentMainContent.Get(Owner())) {
        // On a rect stretched to its parent, these offsets leave 15 at each side, 110 at the top
        // and 50 at the bottom.
        RectOf(*main).SetOffsetMax({ -15, -110 });
        RectOf(*main).SetOffsetMin({ 15, 50 });
    }
    place(child(ParentMainContent, "TopParent"), { 0, -100 }, Vec2 { 0, 356 });
    place(child(ParentMainContent, "BottomPart"), { 0, -490 }, Vec2 { 0, 480 });
    place(child(ParentMainContent_LandScape, "TopParent"), { 0, -80 });
    place(child(ParentMainContent_LandScape, "BottomPart"), { 0, 0 });
}

void MoreGamesMainMenu::ApplyOrientation(ScreenOrientation orientation)
{
    auto show = [this](Orient o) {
        if (GameObject* l = (o == Portrait ? PortraightMainContent : LandScapemainContent).Get(Owner()))
            l->SetActive(true);
        if (GameObject* l = (o == Portrait ? LandScapemainContent : PortraightMainContent).Get(Owner()))
            l->SetActive(false);
    };
    // The turn to landscape is spread out: the layout shows at 0.1 s, the pages are built and
    // aligned at 0.2 s, and the icons are re-marked at 0.4 s, when they exist. Orientations other
    // than LandscapeLeft and Portrait change nothing.
    if (orientation == ScreenOrientation::LandscapeLeft) {
        m_notAllowTapSound = true;
        // The portrait layout goes at once: left standing until the landscape one comes, the two overlap.
        if (GameObject* portrait = PortraightMainContent.Get(Owner()))
            portrait->SetActive(false);
        Invoke("ToLandscape", 0.1, [this, show] {
            // m_orient changes together with the visible layout, so a swipe or a timed turn before
            // this point still works on the old one.
            m_orient = Landscape;
            show(Landscape);
            Invoke("BuildLandscape", 0.1, [this] {
                // The flag keeps a second turn to landscape from adding the pages and their tap
                // handlers again.
                if (!m_landscapeBuilt) {
                    m_landscapeBuilt = true;
                    SpotAdController* spot = SpotAdController::instance();
                    BuildPages(m_tabs[0], ParentList(), Landscape);
                    if (BuildsChildTab())
                        BuildPages(m_tabs[1], spot ? spot->ChildGameList : NoGames(), Landscape);
                }
                AdjestPaggingLandScapeOriChg();
            });
            Invoke("GameIconSelection", 0.3, [this] { GameIconSelection(); });
        });
    } else if (orientation == ScreenOrientation::Portrait) {
        m_orient = Portrait;
        show(Portrait);
        Invoke("GameIconSelection", 0.3, [this] { GameIconSelection(); });
        AdjestPaggingPortraightOriChg();
    }
}

// Fills one tab in one orientation: sizes the content for all pages, makes the dots, then clones
// page after page and deals the games into the slots in list order. It adds to what is there and
// clears nothing, so it has to run only once for each tab and orientation.
void MoreGamesMainMenu::BuildPages(Tab& tab, const std::vector<SpotAdDetails>& games, Orient orient)
{
    const MoreGamesPages& geometry = m_variant.pages[orient];
    const int pages = geometry.PageCount(games.size());
    GameObject* content = tab.content[orient]->Get(Owner());
    GameObject* pageTemplate = (orient == Portrait ? DummyIconContent : DummyIconContent_landscape).Get(Owner());
    if (!content || !pageTemplate)
        return;
    // Only the Child tab in landscape uses childHeight, which is 300 instead of 450 in the default
    // variant.
    const float height = orient == Landscape && &tab == &m_tabs[1] ? geometry.childHeight : geometry.height;
    // With the default step, three portrait pages make the content 1830 wide, and page 2 is placed
    // at x 1220.
    RectOf(*content).SetSizeDelta({ geometry.step * static_cast<float>(pages), height });
    // GeneratePage and PageSelection both read this total, so it has to be set before they run.
    tab.total[orient] = pages;
    GeneratePage(tab, orient);
    PageSelection(tab);

    std::string selected = StoredGame(tab);
    if (selected.empty() && !games.empty())
        selected = games.front().GameId.value_or("");
    SpotAdController* spot = SpotAdController::instance();
    std::size_t next = 0;
    int shownSlots = 0;
    for (int p = 0; p < pages; ++p) {
        GameObject* page = GetScene().Instantiate(*pageTemplate, content, "Content" + std::to_string(p));
        RectOf(*page).SetLocalScale({ 1, 1, 1 });
        RectOf(*page).SetAnchoredPosition({ geometry.step * static_cast<float>(p), 0 });
        page->SetActive(true);
        for (GameObject* slot : Slots(*page, geometry.rows)) {
            if (next >= games.size())
                break;
            // The index moves on before the picture is looked up, so the games that follow one
            // without a picture keep their own slots.
            const SpotAdDetails& game = games[next++];
            const std::string icon = game.IconName.value_or("");
            auto* image = slot->GetComponent<Image>();
            bool shown = false;
            // Only the Parent tab of a variant with shipped games takes its icons from the app's
            // sprites; the other cases use downloaded pictures, which need the controller.
            if (m_variant.resourceGames && &tab == &m_tabs[0]) {
                const std::string sprite = SpotAdController::ResourceIconName(icon);
                if (image && Sprites::Find(sprite)) {
                    image->SetSprite(sprite);
                    shown = true;
                }
            } else if (image && spot) {
                shown = ShowDownloadedPicture(*image, "spotad/icon/" + icon, spot->LoadSpotAdIcon(icon));
            }
            if (!shown)
                continue; // the game is passed over and its slot stays empty
            ++shownSlots;
            // The name carries the game id: OnIconButonClick reads it as the choice, and State
            // reports it.
            slot->SetName(game.GameId.value_or(""));
            slot->SetActive(true);
            if (auto* button = slot->GetComponent<Button>())
                m_slotTaps.Add(button->OnClick, [this, slot] { OnIconButonClick(*slot); });
            // Either tab gets its frame, but only the open one goes on to the tap path, because
            // SelectGame stores the id and sets the banner for Open().
            if (slot->Name() == selected) {
                GameSelectionImageSet(*slot, tab.name);
                if (&tab == &Open())
                    OnIconButonClick(*slot);
            }
        }
    }
    // An empty catalogue (or none of its icons at hand) would leave only the empty boxes.
    if (GameObject* note = tab.noGames[orient]->Get(Owner()))
        note->SetActive(shownSlots == 0);
}

void MoreGamesMainMenu::GeneratePage(Tab& tab, Orient orient)
{
    const int count = tab.total[orient];
    GameObject* dummy = nullptr;
    // The dot to clone is looked for in the portrait row even when the landscape row is being
    // filled.
    if (GameObject* row = tab.pagging[Portrait]->Get(Owner()))
        dummy = row->Find("Dummy");
    // A single page needs no dots, so the rows of both orientations are hidden.
    if (count == 1) {
        for (auto* row : tab.pagging)
            if (GameObject* r = row->Get(Owner()))
                r->SetActive(false);
        return;
    }
    GameObject* row = tab.pagging[orient]->Get(Owner());
    if (!row || !dummy)
        return;
    for (int i = 0; i < count; ++i) {
        GameObject* dot = GetScene().Instantiate(*dummy, row, "Page" + std::to_string(i));
        RectOf(*dot).SetLocalScale({ 1, 1, 1 });
        dot->SetActive(true);
    }
    if (!OnePageHidesForGood()) // the variant shows them again
        for (auto* r : tab.pagging)
            if (GameObject* o = r->Get(Owner()))
                o->SetActive(true);
}

void MoreGamesMainMenu::PageSelection(Tab& tab)
{
    // The dots are found by the names GeneratePage gave them. A current of -1, which stands while
    // a slide back to the first page is under way, matches no dot.
    for (int o = 0; o < 2; ++o) {
        GameObject* row = tab.pagging[o]->Get(Owner());
        for (int i = 0; row && i < tab.total[o]; ++i)
            if (GameObject* dot = row->Find("Page" + std::to_string(i)))
                if (auto* image = dot->GetComponent<Image>())
                    image->SetSprite(i == tab.current[o] ? EnablePage : DisablePage);
    }
}

void MoreGamesMainMenu::TabSelection()
{
    // Both timers are cancelled first, so that after this only the open tab keeps turning.
    for (Tab& tab : m_tabs)
        StopTurning(tab);
    StartTurning(Open());
    for (Tab& tab : m_tabs)
        for (auto* label : tab.label)
            if (Text* text = label->Get(Owner()))
                text->SetColor(&tab == &Open() ? DisableTabColor : SelectedTabColor);
    std::string game = StoredGame(Open());
    if (game.empty())
        if (SpotAdController* spot = SpotAdController::instance()) {
            const auto& list = &Open() == &m_tabs[0] ? spot->ParentGameList : spot->ChildGameList;
            if (!list.empty())
                game = list.front().GameId.value_or("");
        }
    if (!game.empty())
        SelectGame(game);
    for (Tab& tab : m_tabs)
        for (auto* main : tab.main)
            if (GameObject* m = main->Get(Owner()))
                m->SetActive(&tab == &Open());
}

void MoreGamesMainMenu::SelectGame(const std::string& gameId)
{
    SpotAdController* spot = SpotAdController::instance();
    if (!spot)
        return;
    // The result points into the controller's own list and is used only within this call. A game
    // without an id does not match, since an empty optional differs from every string.
    auto named = [&](const std::vector<SpotAdDetails>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const SpotAdDetails& g) { return g.GameId == gameId; });
        return it == list.end() ? nullptr : &*it;
    };
    const SpotAdDetails* game = named(spot->SpotAdDataList);
    // A game that ships with the app has no banner here: its own icon stands in the banner's frame.
    const SpotAdDetails* shipped = game || !m_variant.resourceGames ? nullptr : named(spot->SpotAdDataList_Local);
    if (!game && !shipped)
        return;
    // Cancelling and planning the turn anew gives a full wait after a choice before the pages move
    // on. An id found in no list has returned already and leaves the stored choice and the banner
    // as they were.
    Tab& tab = Open();
    StopTurning(tab);
    StartTurning(tab);
    Stored().Set(tab.name == "Parent" ? setting::MoreGamesLastSelectedGameParent : setting::MoreGamesLastSelectedGameChild, gameId);
    const SpotAdDetails& shown = game ? *game : *shipped;
    const std::string banner = shown.BannerName.value_or("");
    const std::string icon = SpotAdController::ResourceIconName(shown.IconName.value_or(""));
    // Both orientations are filled, so turning the screen shows the same game without a new
    // selection.
    for (int o = 0; o < 2; ++o) {
        if (Image* image = tab.banner[o]->Get(Owner())) {
            bool pictured = false;
            if (game)
                pictured = ShowDownloadedPicture(*image, "spotad/banner/" + banner, spot->LoadSpotAdBanner(banner));
            else if (Sprites::Find(icon)) {
                image->SetSprite(icon);
                pictured = true;
            }
            image->SetAlpha(pictured ? 1.0f : 0.0f); // no picture: the empty frame
        }
        if (Text* text = tab.gameName[o]->Get(Owner()))
            text->SetText(shown.GameName.value_or(""));
    }
}

// Each tab has a single frame object, which is moved under the chosen slot; the slot that had it
// before needs no clearing.
void MoreGamesMainMenu::GameSelectionImageSet(GameObject& slot, const std::string& tabName)
{
    GameObject* frame = (tabName == "Parent" ? SelectedGameImage : SelectedeGameImageChild).Get(Owner());
    if (!frame)
        return;
    frame->SetParent(&slot);
    RectTransform& rect = RectOf(*frame);
    rect.SetLocalScale({ 1, 1, 1 });
    rect.SetAnchoredPosition({ 0, 0 });
    rect.SetSizeDelta(RectOf(slot).Size() + Vec2 { 5, 5 });
    frame->SetActive(true);
}

// Two rounds go out, one for each tab's stored game, and both carry the name of the open tab.
void MoreGamesMainMenu::GameIconSelection()
{
    s_gameSelection.Invoke(Stored().Get(setting::MoreGamesLastSelectedGameParent), m_selected);
    s_gameSelection.Invoke(Stored().Get(setting::MoreGamesLastSelectedGameChild), m_selected);
}

// The icons are built from the list; the first icon tap of an opening is silent.
void MoreGamesMainMenu::OnIconButonClick(GameObject& slot)
{
    const Sound sound = m_notAllowTapSound ? Sound::None : Sound::Close;
    // The Ref lets the action find out whether the slot still exists when it runs.
    Ref<GameObject> held = &slot;
    ScreenBase::Run(*this, "OnIconButon", [this, held] {
        if (!held)
            return;
        m_notAllowTapSound = false;
        GameSelectionImageSet(*held, Open().name);
        SelectGame(held->Name());
    }, { 0.2f, sound, 0 });
}

void MoreGamesMainMenu::OpenBannerGame()
{
    if (SaidNoConnection())
        return;
    // SelectGame has stored the open tab's choice, and that id picks the store page, so the banner
    // itself carries none.
    if (SpotAdController* spot = SpotAdController::instance())
        spot->RedirectToStore(StoredGame(Open()));
}

// Slides the tab's content until the given page is in place, then calls done. The content moves
// left as page numbers rise: page 2 ends at x -1220 in portrait and -2260 in landscape with the
// default steps. If the content is missing, nothing moves and done is not called, so a chain of
// turns that relies on done ends there.
void MoreGamesMainMenu::MoveTo(Tab& tab, Orient orient, int page, float seconds, std::function<void()> done)
{
    GameObject* content = tab.content[orient]->Get(Owner());
    if (!content)
        return;
    // One id per tab and orientation lets a new move replace the one still running, so that two
    // tweens do not pull at the same content.
    const std::string id = "MoreGames" + tab.name + std::to_string(orient);
    TweenManager& tweens = GetScene().Tweens();
    tweens.Kill(id);
    // The content may go away in mid-slide; both lambdas then find held empty and touch nothing.
    Ref<GameObject> held = content;
    const Vec2 end { -m_variant.pages[orient].step * static_cast<float>(page), RectOf(*content).AnchoredPosition().y };
    tweens.To<Vec2>([held] { return held ? RectOf(*held).AnchoredPosition() : Vec2 {}; },
                    [held](Vec2 v) { if (held) RectOf(*held).SetAnchoredPosition(v); }, end, seconds)
        .SetId(id)
        .OnComplete(std::move(done));
}

// Plans a single turn; Turn plans the next when its slide is complete, so this is a chain and not
// a repeating timer. The tab's name in the timer's name lets each tab be stopped alone.
void MoreGamesMainMenu::StartTurning(Tab& tab)
{
    Invoke("SwipAnimation" + tab.name, m_swipeSpeed, [this, &tab] { Turn(tab); });
}

void MoreGamesMainMenu::StopTurning(Tab& tab) { CancelInvoke("SwipAnimation" + tab.name); }

void MoreGamesMainMenu::Turn(Tab& tab)
{
    // The orientation is fixed for the whole slide, so a change on the way does not make the
    // completion count a page of the other layout.
    const Orient o = m_orient;
    // After the last page the number becomes -1, so that the slide goes to page 0 and its
    // completion counts up to 0. Three pages run 0, 1, 2, then -1 during the slide back, then 0.
    // With no pages the chain stops until StartTurning is called again.
    if (tab.current[o] + 1 >= tab.total[o]) {
        tab.current[o] = -1;
        if (tab.total[o] == 0)
            return;
    }
    MoveTo(tab, o, tab.current[o] + 1, o == Portrait ? 0.4f : 0.3f, [this, &tab, o] {
        ++tab.current[o];
        PageSelection(tab);
        StartTurning(tab);
    });
}

void MoreGamesMainMenu::AdjestPaggingPortraightOriChg()
{
    // The 0.01 s move is in effect a jump that puts the content back on its page; max turns the -1
    // of an unfinished wrap into page 0.
    for (Tab* tab : { &m_tabs[1], &m_tabs[0] })
        MoveTo(*tab, Portrait, std::max(0, tab->current[Portrait]), 0.01f);
    for (Tab& tab : m_tabs) {
        StopTurning(tab);
        StartTurning(tab);
    }
    PageSelection(m_tabs[0]);
    PageSelection(m_tabs[1]);
}

void MoreGamesMainMenu::AdjestPaggingLandScapeOriChg()
{
    // Here the corrected page is written back to current, where the portrait method corrects only
    // the target of its move.
    for (Tab& tab : m_tabs)
        if (tab.current[Landscape] < 0 || tab.current[Landscape] > tab.total[Landscape])
            tab.current[Landscape] = 0;
    for (Tab* tab : { &m_tabs[0], &m_tabs[1] })
        MoveTo(*tab, Landscape, tab->current[Landscape], 0.01f);
    for (Tab& tab : m_tabs) {
        StopTurning(tab);
        StartTurning(tab);
    }
    PageSelection(m_tabs[1]);
    PageSelection(m_tabs[0]);
}

void MoreGamesMainMenu::OnSwipeStart(Vec2 start) { m_startPos = start; }

void MoreGamesMainMenu::OnSwipeEnd(Vec2 end)
{
    GameObject* content = Open().content[m_orient]->Get(Owner());
    GameObject* area = content ? content->Parent() : nullptr;
    Canvas* canvas = area ? area->GetComponentInParent<Canvas>() : nullptr;
    if (!area || !canvas || !canvas->RootCanvas())
        return;
    const Rect world = RectOf(*area).WorldRect();
    // Only a swipe that ends over the open tab's page area turns a page. The end point is
    // converted to canvas coordinates to be compared with the area's rectangle, while dx below
    // stays in the units of the gesture.
    if (!world.Contains(canvas->RootCanvas()->ScreenToCanvas(end)))
        return;
    const float dx = end.x - m_startPos.x;
    // A distance of 75 or less either way does not count as a swipe: +80 goes to the previous
    // page, -80 to the next.
    if (dx > 75)
        TurnBy(-1);
    else if (dx < -75)
        TurnBy(1);
}

void MoreGamesMainMenu::TurnBy(int delta)
{
    Tab& tab = Open();
    const Orient o = m_orient;
    const int target = tab.current[o] + delta;
    // Unlike the timed turn, a swipe does not wrap: on the last of three pages, number 2, a step
    // forward aims at 3 and is refused, and the turn already planned stays planned.
    if (target < 0 || target >= tab.total[o])
        return;
    StopTurning(tab);
    MoveTo(tab, o, target, 0.3f, [this, &tab, o, delta] {
        // The page number changes only when the slide has finished, together with the dots and the
        // next wait.
        tab.current[o] += delta;
        PageSelection(tab);
        StartTurning(tab);
    });
}

nlohmann::json MoreGamesMainMenu::State()
{
    nlohmann::json tabs = nlohmann::json::object();
    for (Tab& tab : m_tabs) {
        nlohmann::json slots = nlohmann::json::array();
        // Slots are listed for the present orientation alone, and only the active ones, since
        // BuildPages activates a slot once its picture is there.
        if (GameObject* content = tab.content[m_orient]->Get(Owner()))
            for (std::size_t p = 0; p < content->ChildCount(); ++p)
                for (GameObject* slot : Slots(*content->Child(p), m_variant.pages[m_orient].rows))
                    if (slot->ActiveSelf())
                        slots.push_back(slot->Name());
        tabs[tab.name] = { { "pages", tab.total }, { "current", tab.current }, { "game", StoredGame(tab) }, { "slots", slots } };
    }
    GameObject* frame = (m_selected == "Child" ? SelectedeGameImageChild : SelectedGameImage).Get(Owner());
    return { { "tab", m_selected }, { "orientation", m_orient == Portrait ? "Portrait" : "Landscape" }, { "tabs", tabs },
             { "framed", frame && frame->ActiveSelf() && frame->Parent() ? frame->Parent()->Name() : "" } };
}

// Builds the shared table for class C, so that each menu class gets properties typed by itself.
// The member pointers belong to the base: the lists convert them through their declared type, the
// Field calls through a cast. The definition sits in this source file, so a class that uses it
// from another one needs the explicit instantiation below.
template <typename C>
PropertyTable MoreGamesMainMenu::MenuProperties()
{
    using P = PropertyOf<C>;
    using M = MoreGamesMainMenu;
    using Obj = Link<GameObject> C::*;
    using Img = Link<Image> C::*;
    using Txt = Link<Text> C::*;
    PropertyTable t;
    for (auto [name, link] : std::initializer_list<std::pair<const char*, Obj>> {
             { "PortraightMainContent", &M::PortraightMainContent }, { "LandScapemainContent", &M::LandScapemainContent },
             { "ParentMainContent", &M::ParentMainContent }, { "ParentMainContent_LandScape", &M::ParentMainContent_LandScape },
             { "ParentContent", &M::ParentContent }, { "ParentContent_Landscape", &M::ParentContent_Landscape },
             { "ParentPagging", &M::ParentPagging }, { "ParentPagging_Landscape", &M::ParentPagging_Landscape },
             { "ChildMainContent", &M::ChildMainContent }, { "ChildMainContent_LandScape", &M::ChildMainContent_LandScape },
             { "ChildContent", &M::ChildContent }, { "ChildContent_Landscape", &M::ChildContent_Landscape },
             { "ChildPagging", &M::ChildPagging }, { "ChildPagging_Landscape", &M::ChildPagging_Landscape },
             { "DummyIconContent", &M::DummyIconContent }, { "DummyIconContent_landscape", &M::DummyIconContent_landscape },
             { "BadgePortrait", &M::BadgePortrait }, { "BadgeLandscape", &M::BadgeLandscape },
             { "TopPanel", &M::TopPanel }, { "TopPanel_Land", &M::TopPanel_Land }, { "OurGames", &M::OurGames }, { "OurGames_Land", &M::OurGames_Land },
             { "NoGamesParent", &M::NoGamesParent }, { "NoGamesParent_LandScape", &M::NoGamesParent_LandScape },
             { "NoGamesChild", &M::NoGamesChild }, { "NoGamesChild_LandScape", &M::NoGamesChild_LandScape },
             { "SelectedGameImage", &M::SelectedGameImage }, { "SelectedeGameImageChild", &M::SelectedeGameImageChild },
             { "MoreLevelsComming", &M::MoreLevelsComming }, { "MoreLevelsComming_Land", &M::MoreLevelsComming_Land } })
        t.push_back(P::Path(name, link));
    for (auto [name, link] : std::initializer_list<std::pair<const char*, Img>> {
             { "BannerObjParent", &M::BannerObjParent }, { "BannerObjParent_LandScape", &M::BannerObjParent_LandScape },
             { "BannerObjChild", &M::BannerObjChild }, { "BannerObjChild_Landscape", &M::BannerObjChild_Landscape } })
        t.push_back(P::Path(name, link));
    for (auto [name, link] : std::initializer_list<std::pair<const char*, Txt>> {
             { "SelectedGameNameTextParent", &M::SelectedGameNameTextParent }, { "SelectedGameNameTextParent_LandScape", &M::SelectedGameNameTextParent_LandScape },
             { "ParentSelectionTab", &M::ParentSelectionTab }, { "ParentSelectionTab_Landscape", &M::ParentSelectionTab_Landscape },
             { "SelectedGameNameTextChild", &M::SelectedGameNameTextChild }, { "SelectedGameNameTextChild_LandScape", &M::SelectedGameNameTextChild_LandScape },
             { "ChildSlectionTab", &M::ChildSlectionTab }, { "ChildSlectionTab_Landscape", &M::ChildSlectionTab_Landscape } })
        t.push_back(P::Path(name, link));
    t.push_back(P::Field("EnablePage", static_cast<std::string C::*>(&M::EnablePage)));
    t.push_back(P::Field("DisablePage", static_cast<std::string C::*>(&M::DisablePage)));
    t.push_back(P::Field("SelectedTabColor", static_cast<Color C::*>(&M::SelectedTabColor)));
    t.push_back(P::Field("DisableTabColor", static_cast<Color C::*>(&M::DisableTabColor)));
    return t;
}

const PropertyTable& MoreGamesMainMenu::Properties()
{
    static const PropertyTable table = [] {
        // The shared table leaves out IsAllLevelComplete, so it is added here for this class.
        PropertyTable t = MenuProperties<MoreGamesMainMenu>();
        t.push_back(PropertyOf<MoreGamesMainMenu>::Field("IsAllLevelComplete", &MoreGamesMainMenu::IsAllLevelComplete));
        return t;
    }();
    return table;
}

// The offline variant's table, from the one the two share.
template PropertyTable MoreGamesMainMenu::MenuProperties<MoreGamesMainMenu1>();

void RegisterMoreGamesComponents()
{
    // Both menu classes are registered under their own names, so either can be asked for by name.
    ComponentRegistry::Register<MoreGamesMainMenu>("MoreGamesMainMenu");
    ComponentRegistry::Register<MoreGamesMainMenu1>("MoreGamesMainMenu1");
    ComponentRegistry::Register<GameSelection>("GameSelection");
    ComponentRegistry::Register<IconSizeHandler>("IconSizeHandler");
}

} // namespace tessivo
