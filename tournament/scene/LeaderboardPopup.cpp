/*
 * Runs the tournament leaderboard screen: it picks a board, builds its list of rows, styles them
 * by rank and keeps the player's own row in sight. OnEnable registers the popup and its listeners,
 * then Start runs Opening, which chooses tabNo and calls LoadTournamentData. That method reads the
 * current view from LeaderboardSource and either reveals the list it has already built, builds a
 * new one, or shows the offline state. The flag isDataFilled decides between the first two, so a
 * tab switch must clear it and empty the list before the next fill. Several later steps run on
 * named timers, which are cancelled before they are set again so that one pending call of each
 * kind remains. DumpState reads the finished screen back as JSON.
 */
#include "tournament/scene/LeaderboardPopup.h"

#include "ads/AdController.h"
#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/CustomizeShopEvents.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/UserProfile.h"
#include "profile/scene/AvatarSprite.h"
#include "services/RemoteConfig.h"
#include "shell/Constants.h"
#include "shell/GameplayLink.h"
#include "shell/InputController.h"
#include "shell/MainMenu.h"
#include "shell/OrientationDetector.h"
#include "shell/RewardedVideoAsk.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "shell/layout/UIPopup_Position.h"
#include "ads/links/BannerLink.h"
#include "tournament/links/LeaderboardLink.h"
#include "tournament/scene/Leaderboard_PlayerContent.h"
#include "tournament/scene/MarkupText.h"

namespace tessivo {

namespace {
Settings& Stored() { return Locator::Get<Settings>(); }

// Tolerates a null object, so callers can pass the result of a lookup straight in and a template
// without that part is simply left as it is.
void Show(GameObject* o, bool shown)
{
    if (o)
        o->SetActive(shown);
}
void Show(Link<GameObject>& link, const GameObject& owner, bool shown) { Show(link.Get(owner), shown); }
// Tests the whole parent chain: a part that is active itself but sits under a hidden parent counts
// as not shown. DumpState relies on this to report what is really on screen.
bool Shown(const GameObject* o) { return o && o->ActiveInHierarchy(); }

GameObject* Part(GameObject& row, std::string_view path) { return row.Find(path); }
void SetText(GameObject& row, std::string_view path, const std::string& text)
{
    if (GameObject* o = Part(row, path))
        if (auto* t = o->GetComponent<Text>())
            t->SetText(text);
}
// A missing object and a missing Text component both give an empty string, so the result alone
// does not tell an absent label from a blank one.
std::string TextOf(const GameObject& row, std::string_view path)
{
    const GameObject* o = row.Find(path);
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->GetText() : "";
}
void SetSprite(GameObject& row, std::string_view path, const std::string& sprite)
{
    if (GameObject* o = Part(row, path))
        if (auto* image = o->GetComponent<Image>())
            image->SetSprite(sprite);
}
std::string SpriteOf(const GameObject& row, std::string_view path)
{
    const GameObject* o = row.Find(path);
    const Image* image = o ? o->GetComponent<Image>() : nullptr;
    return image ? image->Sprite() : "";
}
// The name sits in a clipping field of its own, so a long one is cut at the field's edge.
GameObject* NameOf(GameObject& row) { return row.FindInDescendants("txt_UserName"); }
void SetName(GameObject& row, const std::string& name)
{
    if (GameObject* o = NameOf(row))
        if (auto* t = o->GetComponent<Text>())
            t->SetText(name);
}
std::string NameText(GameObject& row)
{
    GameObject* o = NameOf(row);
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->GetText() : "";
}
void SetNameColour(GameObject& row, Color colour)
{
    if (GameObject* name = NameOf(row))
        if (auto* t = name->GetComponent<Text>())
            t->SetColor(colour);
}

// The order matters: FillRow indexes the first three by rank minus one, so rank 2 lights
// img_BlueGift. The fourth serves ranks 4 to 10 and is addressed there by its name.
constexpr const char* kMarkers[] = { "img_RedGift", "img_BlueGift", "img_PurpleGift", "img_OtherGift" };
constexpr const char* kOwnRow = "player-container";

LeaderboardSource* Source() { return Locator::Find<LeaderboardSource>(); }
// Without a profile the popup counts as offline, which blocks tab switches and makes a fill show
// the connection error.
bool Online()
{
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->isInternetAvailable();
}
} // namespace

// Finds the popup only between OnEnable, which provides it, and OnDisable, which withdraws it, so
// callers should be ready for null.
LeaderboardPopup* LeaderboardPopup::Instance() { return Locator::Find<LeaderboardPopup>(); }

// These names are the strings the header's press methods hand to Run, so a renamed action has to
// change in both places. The tab switch is absent because OnHeaderModeTapped passes its second
// half to Run directly.
LeaderboardPopup::LeaderboardPopup()
{
    Action("OnCloseButton", [this] { OnCloseButton(); });
    Action("OnContinueButton", [this] { OnContinueButton(); });
    Action("OnEditProfileButton", [this] { OnEditProfileButton(); });
    Action("OnWatchVideo", [this] { OnWatchVideo(); });
    ReportState([this] { return DumpState(); });
}

const PropertyTable& LeaderboardPopup::Properties()
{
    using P = PropertyOf<LeaderboardPopup>;
    using L = LeaderboardPopup;
    // Built once, on the first call, and shared by all popups. It holds member pointers rather
    // than values, so one table serves every instance.
    static const PropertyTable table {
        P::Path("PlayerContainer", &L::PlayerContainer), P::Path("UserContainer", &L::UserContainer),
        P::Path("Content", &L::Content), P::Path("DragContent", &L::DragContent),
        P::Path("scrollRectParent", &L::scrollRectParent), P::Path("MiddlePanel", &L::MiddlePanel),
        P::Path("Loading", &L::Loading), P::Path("ConnectionError", &L::ConnectionError),
        P::Path("UpperContainer", &L::UpperContainer), P::Path("BottomPanel", &L::BottomPanel),
        P::Path("OutsidePlayercontent", &L::OutsidePlayercontent), P::Path("buttonPanel", &L::buttonPanel),
        P::Path("BestScorePanel", &L::BestScorePanel), P::Path("watchVideoButton", &L::watchVideoButton),
        P::Path("UserDummyContent", &L::UserDummyContent), P::Path("avatar", &L::avatar),
        P::Path("avatarPlayer", &L::avatarPlayer), P::Path("avatarOutSidePlayer", &L::avatarOutSidePlayer),
        P::Path("Score", &L::Score), P::Path("BestScore", &L::BestScore), P::Path("txtGetCoin", &L::txtGetCoin),
        P::PathList("portraitTab", &L::portraitTabs), P::PathList("landscapeTab", &L::landscapeTabs),
        P::Field("IntroSond", &L::IntroSond), P::Field("FirstRankSound", &L::FirstRankSound),
        P::Field("OtherRank", &L::OtherRank), P::Field("RankChange", &L::RankChange),
        P::Field("isFromLvlComplt", &L::isFromLvlComplt),
    };
    return table;
}

// Enable and disable

void LeaderboardPopup::OnEnable()
{
    ScreenBase::OnEnable();
    Locator::Provide<LeaderboardPopup>(this);
    // The game-over screen tells the screen it opens where it comes from.
    if (Constants::IsLeaderboardFromLevelComplete) {
        isFromLvlComplt = true;
        Constants::IsLeaderboardFromLevelComplete = false;
    }
    // The flag above is handed over once: it is copied into isFromLvlComplt and cleared at its
    // source, so a later opening from elsewhere is not mistaken for one after a game.
    Constants::IsLeaderboardAvailable = false;
    m_connections.Add(CustomizeShopEvents::OnAvatarChanged, [this] { setProfilePicture(); });
    // The event reports later changes, so the current picture has to be set once by hand.
    setProfilePicture();
    // Opening the board counts as having seen it, so the stored badge flag is cleared here.
    Stored().Set(setting::IsTournamentBadge, 0);
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { AdMobAds_OnAdVideoCompleted(p); });
    // Only to open the button again: a failed video pays nothing.
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [this](AdPlacement p) {
        if (p == AdPlacement::Leaderboard && m_videoPending) {
            m_videoPending = false;
            if (GameObject* b = watchVideoButton.Get(Owner()))
                if (auto* button = b->GetComponent<Button>())
                    button->SetInteractable(true);
        }
    });
    m_connections.Add(LeaderboardLink::OnTournamentCloseEvent, [] {});
    // A start that arrives before Opening has finished is ignored, because tabNo may not be
    // settled yet. Opening does its own fill as soon as it has chosen the tab.
    m_connections.Add(LeaderboardLink::OnTournamentStart, [this] {
        if (initialDataLoaded)
            LoadTournamentData();
    });
    m_connections.Add(OrientationDetector::OnAppPauseResumeHandle, [this](bool paused) { OnAppPauseResumeHandle(paused); });
    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation o) { HandleOnOrientationChanged(o); });
    // Lays the screen out for the present orientation at once, as the subscription above covers
    // later changes. With no detector, portrait is assumed.
    const OrientationDetector* detector = OrientationDetector::Instance();
    HandleOnOrientationChanged(detector ? detector->currentOrientation : ScreenOrientation::Portrait);
    m_connections.Add(StackManager::OnScreenStatusChangedEvent,
                      [this](bool opened, const std::string& name) { OnScreenChangedEvent(opened, name); });

    // Connects a press handler if the link resolves to an object with a Button. A tab missing from
    // one layout is skipped without affecting the others.
    auto tap = [this](Link<GameObject>& link, std::function<void()> pressed) {
        if (GameObject* o = link.Get(Owner()))
            if (auto* b = o->GetComponent<Button>())
                m_connections.Add(b->OnClick, std::move(pressed));
    };
    // Both layouts use the same numbering, so the button at index 1 in either list opens tab 1.
    for (auto* tabs : { &portraitTabs, &landscapeTabs })
        for (std::size_t i = 0; i < tabs->size(); ++i)
            tap((*tabs)[i], [this, i] { OnHeaderModeTapped(static_cast<int>(i)); });
    // Gives the own row's component the two objects and the panel it works with. This has to be in
    // place before CheckForBottomPanel calls StartVisibility on it.
    if (GameObject* own = PlayerContainer.Get(Owner()))
        if (auto* watch = own->GetComponent<Leaderboard_PlayerContent>()) {
            watch->objA.Set(own->Find("Marker"));
            if (GameObject* drag = DragContent.Get(Owner()))
                watch->objB.Set(drag->Find("LowerEdge"));
            watch->BottomPanel.Set(BottomPanel.Get(Owner()));
        }
}

void LeaderboardPopup::OnDisable()
{
    ScreenBase::OnDisable();
    Show(UpperContainer, Owner(), false);
    Locator::Withdraw<LeaderboardPopup>(this);
}

// Puts the same picture in three places: the header, the own row and the pinned copy. Without a
// profile, the images keep what they had.
void LeaderboardPopup::setProfilePicture()
{
    const UserProfile* profile = UserProfile::Instance();
    if (!profile)
        return;
    for (Link<GameObject>* link : { &avatar, &avatarPlayer, &avatarOutSidePlayer })
        if (GameObject* o = link->Get(Owner()))
            if (auto* image = o->GetComponent<Image>())
                image->SetSprite(AvatarSprite(profile->GetProfilePicture()));
}

// Opening

void LeaderboardPopup::Start() { StartRoutine("Opening", Opening()); }

// Picks the first tab in rising order of priority: the last mode played, then the stored one-time
// key, then a game just finished. For example, after a hexa game tabNo becomes 1, the key would
// turn it to 0, and isFromLvlComplt sets it back to 1.
Routine LeaderboardPopup::Opening()
{
    co_await Wait::Seconds(0.25);
    Show(UpperContainer, Owner(), true);
    const UserProfile* profile = UserProfile::Instance();
    const bool hexaLast = profile && profile->thisMode == GameMode::ClassicHexa;
    if (hexaLast)
        tabNo = 1;
    // The key is deleted as it is used, so it steers a single opening.
    if (Stored().Has(setting::HexaModeFromLvlComplt)) {
        tabNo = 0;
        Stored().Delete(setting::HexaModeFromLvlComplt);
    }
    if (isFromLvlComplt)
        tabNo = hexaLast ? 1 : 0;
    SetTabMode();
    LoadTournamentData();
    // Set after the first fill, since OnTournamentStart uses this flag to decide whether it may
    // load by itself.
    initialDataLoaded = true;
}

// Coming back to the app schedules a fill instead of rebuilding. If the tab is already filled and
// the device is online, that fill merely reveals the list; if the connection was lost meanwhile,
// it shows the error.
void LeaderboardPopup::OnAppPauseResumeHandle(bool paused)
{
    if (!paused)
        ScheduleFill(1.25);
}

void LeaderboardPopup::ScheduleFill(double delay)
{
    // Cancelling first keeps one pending fill, the latest. If a tab switch asks for 0.5 seconds
    // while a resume's 1.25 seconds are still running, the fill happens after 0.5 and not a second
    // time.
    CancelInvoke("LoadTournamentData");
    Invoke("LoadTournamentData", delay, [this] { LoadTournamentData(); });
}

void LeaderboardPopup::OnScreenChangedEvent(bool opened, const std::string& name)
{
    StackManager* stack = StackManager::Instance();
    // Reacts when another screen has closed and this one is on top again.
    if (opened || !stack || stack->PeekScreenName() != Owner().Name())
        return;
    // Of the two orientations, only portrait has offsets that depend on the banner, which may have
    // come or gone while this screen was covered. Landscape uses the same figures either way, so
    // it has nothing to redo.
    if (Portrait())
        HandleOnOrientationChanged(ScreenOrientation::Portrait);
}

// Fill

void LeaderboardPopup::LoadTournamentData()
{
    // There is a fourth outcome besides reveal, build and error: online with an empty view changes
    // nothing. A loading sign left by a tab switch then stays up until a later call, such as the
    // one from OnTournamentStart, finds rows.
    const LeaderboardSource* source = Source();
    const LeaderboardView view = source ? source->View() : LeaderboardView {};
    if (Online() && !view.rows.empty()) {
        if (isDataFilled) {
            // Back online over a filled tab: the list it built shows again.
            Show(ConnectionError, Owner(), false);
            Show(Loading, Owner(), false);
            ShowList(true);
            // Returning here keeps the rows from being created a second time on top of those
            // already in the list.
            return;
        }
        // All three panels start hidden. CheckForBestScoreContent then shows one of the first and
        // last, while the bottom panel waits for the delayed CheckForBottomPanel.
        Show(buttonPanel, Owner(), false);
        Show(BottomPanel, Owner(), false);
        Show(BestScorePanel, Owner(), false);
        isDataFilled = true;
        if (auto* sound = UIAudioController::Instance())
            sound->OnPlayAudioOneShot(IntroSond, 0.75f);
        CheckForBestScoreContent();
        // Hides the list before its rows are created, so the player sees the loading sign while it
        // is put together.
        RestartLoading();
        LoadLeaderboardData();
        Show(ConnectionError, Owner(), false);
        // Comes after the build, so the rows exist and a built own row has already set
        // UserNewRank.
        StartRankChange();
    } else if (!Online()) {
        Show(ConnectionError, Owner(), true);
        Show(Loading, Owner(), false);
        ShowList(false);
    }
}

// The list area and the scroll frame over it show and hide together.
void LeaderboardPopup::ShowList(bool shown)
{
    Show(MiddlePanel, Owner(), shown);
    Show(scrollRectParent, Owner(), shown);
}

// Shows the loading sign for one second, then the list. Restarting the timer matters when two
// fills come close together: the earlier reveal would otherwise end the second wait too soon.
void LeaderboardPopup::RestartLoading()
{
    Show(Loading, Owner(), true);
    ShowList(false);
    CancelInvoke("LoadingInTabChange");
    Invoke("LoadingInTabChange", 1.0, [this] {
        Show(Loading, Owner(), false);
        ShowList(true);
    });
}

// Tab 0 reads the square board's best and any other tab the hexa board's, each from its own
// setting.
int LeaderboardPopup::StoredBest(int tab) const
{
    return Stored().Get(tab == 0 ? setting::TournamentSqureScore : setting::TournamentHexaScore);
}

std::string LeaderboardPopup::OwnId() const
{
    const LeaderboardSource* source = Source();
    return source ? source->View().ownId : "";
}

void LeaderboardPopup::CheckForBestScoreContent()
{
    const UserProfile* profile = UserProfile::Instance();
    const GameMode mode = profile ? profile->thisMode : GameMode::ClassicSquare;
    // The panel belongs to the board just played. After a square game on tab 0 both comparisons
    // are true and the panel shows; on tab 1 the first is false, the two differ and the ordinary
    // button bar shows instead.
    isBestScoreContent = isFromLvlComplt && (tabNo == 0) == (mode == GameMode::ClassicSquare);
    if (isBestScoreContent) {
        Show(buttonPanel, Owner(), false);
        Show(BestScorePanel, Owner(), true);
        if (Text* score = Score.Get(Owner()))
            score->SetText(std::to_string(profile ? profile->lastTotalScore : 0));
        if (Text* best = BestScore.Get(Owner()))
            best->SetText(std::to_string(StoredBest(mode == GameMode::ClassicSquare ? 0 : 1)));
        s_scoreUpdate.Invoke(true);
        // Without a remote configuration watchVideoCoins keeps its earlier value, which is 100 on
        // a new popup. The same number is printed in the offer and paid later, so the two agree.
        if (const auto* remote = Locator::Find<RemoteConfig>())
            watchVideoCoins = remote->remoteConfigData().leaderboard_watchvideo_coins;
        std::string offer = LocalizationExtention::GetTextFromID("txtGetCaps");
        const std::string amount = "<color=yellow>" + std::to_string(watchVideoCoins) + "</color>";
        // Each search resumes behind the inserted text, so what was put in is not scanned again.
        // With 100 coins the marked-up amount is 25 characters long, and a match at index 4 makes
        // the next search start at 29.
        for (std::size_t at = offer.find("###"); at != std::string::npos; at = offer.find("###", at + amount.size()))
            offer.replace(at, 3, amount);
        if (Text* coins = txtGetCoin.Get(Owner())) {
            if (auto* markup = coins->Owner().GetComponent<MarkupText>())
                markup->SetMarkup(offer);
            else
                coins->SetText(offer);
        }
    } else {
        Show(buttonPanel, Owner(), true);
        Show(BestScorePanel, Owner(), false);
    }
    // Runs after isBestScoreContent is settled, because the offsets depend on it. Either landscape
    // value would do here, as the layout tells portrait from everything else.
    HandleOnOrientationChanged(Portrait() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
}

// Build the list

void LeaderboardPopup::LoadLeaderboardData()
{
    const LeaderboardSource* source = Source();
    // The table's entries point into this view's rows, so the view has to stay alive for as long
    // as the table is read below.
    const LeaderboardView view = source ? source->View() : LeaderboardView {};
    GameObject* content = Content.Get(Owner());
    GameObject* rowTemplate = UserContainer.Get(Owner());
    GameObject* own = PlayerContainer.Get(Owner());
    if (!content || !rowTemplate || !own)
        return;
    const LeaderboardTable::Table table = LeaderboardTable::Build(view.rows, tabNo, view.ownId, StoredBest(tabNo));
    // Copies every row of the table by value, including those beyond the built ones, so this list
    // outlives the local view.
    currentLeaderboardData.clear();
    for (const auto& entry : table.entries)
        currentLeaderboardData.push_back(*entry.row);
    m_ownEntry.reset();
    m_builtRows = std::min<int>(static_cast<int>(table.entries.size()), LeaderboardTable::kBuiltRows);
    for (int i = 0; i < m_builtRows; ++i) {
        const auto& entry = table.entries[i];
        GameObject* row;
        // The player's row is a single object that is moved into the list, not a clone.
        // DeleteAllContent therefore has to keep it when it clears the other rows.
        if (entry.own) {
            row = own;
            row->SetParent(content);
        } else {
            row = GetScene().Instantiate(*rowTemplate, content, "row");
        }
        FillRow(*row, entry, entry.own);
        if (entry.own) {
            FillPinnedCopy(entry);
            UserNewRank = entry.place;
        }
    }
    // Past the built rows the player still sees their own place, pinned below the list.
    if (const auto* mine = table.Own()) {
        m_ownEntry = *mine;
        m_ownEntry->row = nullptr; // the view's rows go with this call
        if (!mine->own || table.ownIndex >= m_builtRows)
            FillPinnedCopy(*mine);
    }
    // The delay exceeds the one second of RestartLoading, so the list is visible again by the time
    // the viewport is measured.
    CancelInvoke("CheckForBottomPanel");
    Invoke("CheckForBottomPanel", 1.25, [this] { CheckForBottomPanel(); });
}

// Styles one row from its entry. Ranks start at 1, since the medal art is indexed by rank minus
// one. For another player, rank 2 gets the second medal and img_BlueGift, rank 7 gets a printed
// number and img_OtherGift, and rank 11 gets the number with no gift.
void LeaderboardPopup::FillRow(GameObject& row, const LeaderboardTable::Entry& entry, bool own)
{
    if (own) {
        SetName(row, LocalizationExtention::GetTextFromID("txtYou"));
        for (const char* marker : kMarkers)
            Show(Part(row, marker), false);
    } else {
        SetName(row, entry.row->UserName); // as typed: a name is never markup
    }
    row.SetActive(true);
    RectOf(row).SetLocalScale({ 1, 1, 1 });
    SetText(row, "ScoreBG/txt_Score", std::to_string(entry.score));
    Show(Part(row, "imgBadgeBG"), true);
    Show(Part(row, "bg_RankBG"), false);
    const int r = entry.rank;
    if (r <= 3) {
        SetSprite(row, "imgBadgeBG/img_Badge", imgRankBadges[r - 1]);
        SetSprite(row, "imgBadgeBG", imgRankBGImages[r - 1]);
        SetSprite(row, "ScoreBG", imgScoreBGImages[r - 1]);
        SetSprite(row, "Avtar", imgAvatarBGImages[r - 1]);
        SetNameColour(row, text_UserNameColors[r - 1]);
        if (!own)
            Show(Part(row, kMarkers[r - 1]), true);
    } else {
        if (!own) {
            // Score backgrounds and name colours have five slots: 0 to 2 for the medal ranks, 3
            // for everyone below and 4 for the player. The badge and avatar frame lists stop at
            // three and must not be read with a higher index.
            SetSprite(row, "ScoreBG", imgScoreBGImages[3]);
            SetNameColour(row, text_UserNameColors[3]);
        }
        Show(Part(row, "bg_RankBG"), true);
        SetText(row, "bg_RankBG/img_Rank/txt_Rank", std::to_string(r));
        Show(Part(row, "imgBadgeBG"), false);
        if (!own)
            Show(Part(row, "img_OtherGift"), r <= 10);
    }
    if (!own) {
        const UserProfile* profile = UserProfile::Instance();
        if (profile && !profile->customiseData.AvatarDataList.empty()) {
            const auto& avatars = profile->customiseData.AvatarDataList;
            // The first avatar in the list is the fallback for an id the list does not contain. If
            // the list is empty, the row keeps the picture of its template.
            std::string sprite = avatars.front().AvatarImage;
            for (const auto& a : avatars)
                if (a.Id == entry.row->AvtarId) {
                    sprite = a.AvatarImage;
                    break;
                }
            SetSprite(row, "Avtar/img_BG/img_Avatar", AvatarSprite(sprite));
        }
        if (r > 10)
            for (const char* marker : kMarkers)
                Show(Part(row, marker), false);
    }
    // Has to come after the rank styling: a player in the first three gets the medal's colour and
    // background above, and these two lines replace them with the player's own.
    if (own) {
        SetNameColour(row, text_UserNameColors[4]);
        SetSprite(row, "ScoreBG", imgScoreBGImages[4]);
    }
}

// The pinned copy shows the rank as a number even for the first three, so the badge is switched
// off. Its avatar is taken from the own row, so that both show the same picture.
void LeaderboardPopup::FillPinnedCopy(const LeaderboardTable::Entry& entry)
{
    GameObject* pinned = OutsidePlayercontent.Get(Owner());
    if (!pinned)
        return;
    SetName(*pinned, LocalizationExtention::GetTextFromID("txtYou"));
    SetText(*pinned, "bg_RankBG/img_Rank/txt_Rank", std::to_string(entry.rank));
    SetText(*pinned, "ScoreBG/txt_Score", std::to_string(entry.score));
    Show(Part(*pinned, "img_OtherGift"), false);
    Show(Part(*pinned, "imgBadgeBG"), false);
    Show(Part(*pinned, "bg_RankBG"), true);
    if (GameObject* own = PlayerContainer.Get(Owner()))
        SetSprite(*pinned, "Avtar/img_BG/img_Avatar", SpriteOf(*own, "Avtar/img_BG/img_Avatar"));
}

// Measures the scrolling content's parent, the window it moves in, and not the content itself,
// whose size is another matter. Gives 0 when either is missing.
float LeaderboardPopup::ViewportHeight() const
{
    GameObject* drag = const_cast<LeaderboardPopup*>(this)->DragContent.Get(Owner());
    GameObject* parent = drag ? drag->Parent() : nullptr;
    return parent ? RectOf(*parent).Size().y : 0;
}

// Chooses among three states: own row not built, built but far enough down to start out of view,
// or visible at once. Without an own entry, as after DeleteAllContent, a call still pending ends
// here.
void LeaderboardPopup::CheckForBottomPanel()
{
    if (!m_ownEntry)
        return;
    // Places count from 1 and rows from 0. With 50 built rows, place 50 gives index 49 and is in
    // the list, while place 51 gives 50 and has just the pinned copy.
    const int i = m_ownEntry->place - 1;
    GameObject* own = PlayerContainer.Get(Owner());
    auto* content = own ? own->GetComponent<Leaderboard_PlayerContent>() : nullptr;
    if (i >= m_builtRows) {
        // Not in the list at all: the pinned copy stands in for it the whole time.
        if (content)
            content->doAnimation = false;
        Show(BottomPanel, Owner(), true);
        return;
    }
    if (i >= LeaderboardTable::BottomPanelThreshold(static_cast<int>(ViewportHeight()))) {
        Show(BottomPanel, Owner(), true);
        // The panel is shown first and the component then takes over, following the row as the
        // player scrolls.
        if (content) {
            content->doAnimation = true;
            content->StartVisibility();
        }
    } else {
        Show(BottomPanel, Owner(), false);
        if (content)
            content->doAnimation = false;
    }
}

// Tabs

void LeaderboardPopup::OnHeaderModeTapped(int currentTab)
{
    if (!Online() || currentTab > 1 || currentTab < 0 || currentTab == tabNo)
        return;
    // The new tab is stored only if Run accepts the press, and before HeaderModeTapped runs, which
    // reads tabNo to light the tab and later to fill it. A refused press leaves the old tab and
    // its list untouched.
    if (Run(*this, "HeaderModeTapped", [this] { HeaderModeTapped(); }, { 1.5f }))
        tabNo = currentTab;
}

// Clearing isDataFilled is what makes the scheduled fill build a new list; left set, the fill
// would just reveal an empty one. The loading sign stays for about 1.5 seconds: 0.5 until the fill
// and one more in RestartLoading.
void LeaderboardPopup::HeaderModeTapped()
{
    isDataFilled = false;
    DeleteAllContent();
    SetTabMode();
    Show(Loading, Owner(), true);
    ShowList(false);
    Show(BestScorePanel, Owner(), false);
    ScheduleFill(0.5);
}

// Empties the list but keeps the objects that are reused. The own row is taken out of any carrier
// first, because destroying a carrier with the row inside would take the row with it.
void LeaderboardPopup::DeleteAllContent()
{
    GameObject* content = Content.Get(Owner());
    if (!content)
        return;
    GameObject* dummy = UserDummyContent.Get(Owner());
    GameObject* own = PlayerContainer.Get(Owner());
    if (dummy && own && own->Parent() == dummy) {
        own->SetParent(content);
        own->SetActive(false);
        if (GameObject* panel = MiddlePanel.Get(Owner()))
            dummy->SetParent(panel);
        dummy->SetActive(false);
    }
    if (own && own->Parent() != content) {
        own->SetParent(content); // still inside a carrier of an unfinished move
        own->SetActive(false);
    }
    // Goes from the last child to the first, as moving or destroying a child can shrink the list.
    // Counting upward, removing child 3 would put child 4 in its place and the loop would step
    // over it.
    for (std::size_t i = content->ChildCount(); i-- > 0;) {
        GameObject* child = content->Child(i);
        if (child->Name() == kOwnRow || child->Name() == "user-content")
            continue;
        if (child == dummy) {
            if (GameObject* panel = MiddlePanel.Get(Owner()))
                dummy->SetParent(panel);
            dummy->SetActive(false);
            continue;
        }
        child->Destroy();
    }
    if (own)
        own->SetActive(false);
    // Drops what belonged to the old list, so a half-finished move or a delayed bottom-panel check
    // finds nothing to act on.
    m_move.reset();
    m_ownEntry.reset();
    m_builtRows = 0;
}

// Updates the tabs of both layouts, including the one not in use, so turning the device needs no
// refresh of the tab images.
void LeaderboardPopup::SetTabMode()
{
    for (auto* tabs : { &portraitTabs, &landscapeTabs })
        for (std::size_t i = 0; i < tabs->size(); ++i)
            if (GameObject* tab = (*tabs)[i].Get(Owner())) {
                Show(tab->Find("img_enable"), static_cast<int>(i) == tabNo);
                Show(tab->Find("img_disable"), static_cast<int>(i) != tabNo);
            }
}

// Buttons

void LeaderboardPopup::OnCloseButton()
{
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
    if (MainMenu* menu = MainMenu::Instance())
        menu->EnableWSASale();
}

void LeaderboardPopup::OnContinueButton()
{
    // Copied before the screen is closed, so the call to the menu does not have to read the popup
    // afterwards.
    const int tab = tabNo;
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
    // With a GameplayLink registered, closing the popup is all that happens; otherwise the main
    // menu is told which board to continue on.
    if (!Locator::Find<GameplayLink>())
        if (MainMenu* menu = MainMenu::Instance())
            menu->OnContinueButtonFromLeaderboard(tab);
}

void LeaderboardPopup::OnEditProfileButton()
{
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("EditProfilePopup");
}

void LeaderboardPopup::OnWatchVideo()
{
    if (m_videoPending || m_videoPaid)
        return;
    // One video pays once: the button stays shut until its outcome.
    m_videoPending = AskForRewardedVideo(AdPlacement::Leaderboard);
    // If the request is turned down, the button stays usable and the player can try again.
    if (m_videoPending)
        if (GameObject* b = watchVideoButton.Get(Owner()))
            if (auto* button = b->GetComponent<Button>())
                button->SetInteractable(false);
}

void LeaderboardPopup::AdMobAds_OnAdVideoCompleted(AdPlacement placement)
{
    if (placement != AdPlacement::Leaderboard || m_videoPaid)
        return;
    // Set before any coins are added, so a repeated completion event returns at the check above
    // and pays nothing more.
    m_videoPaid = true;
    m_videoPending = false;
    if (UserProfile* profile = UserProfile::Instance())
        profile->UpdateTotalCoin(watchVideoCoins, CoinType::freeCoins, false);
    // Opens after the coins are added and shows the same amount.
    if (AdController* ads = Locator::Find<AdController>())
        ads->OpenThanksForWatching(watchVideoCoins, 0, 0, kName);
    Show(watchVideoButton, Owner(), false);
}

// Layout

bool LeaderboardPopup::Portrait() const
{
    const OrientationDetector* detector = OrientationDetector::Instance();
    const ScreenOrientation o = detector ? detector->currentOrientation : ScreenOrientation::Portrait;
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

// Gathers all offsets for one of three cases, then applies them to whichever parts exist. With the
// best-score panel in portrait, the pinned row sits at 285 above a banner and at 185 without one;
// without that panel the figures are 120 and 80.
void LeaderboardPopup::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    const bool portrait = orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    const BannerLink* banner = Locator::Find<BannerLink>();
    const bool bannerShowing = banner && banner->isBannerShowing();
    const bool best = isBestScoreContent;
    struct Case {
        float pinned;
        Vec2 frameMin, frameMax, listMin, listMax;
        // Empty in landscape, which leaves the button bar's height and the panel's position as
        // they were.
        std::optional<Vec2> bar;
        std::optional<Vec2> panel;
    } c;
    if (portrait && bannerShowing)
        c = { best ? 285.f : 120.f, { 0, best ? 290.f : 110.f }, { 0, -132 }, { 0, 110 }, { 0, -100 }, Vec2 { 0, 110 }, Vec2 { 0, 110 } };
    else if (portrait)
        c = { best ? 185.f : 80.f, { 0, best ? 200.f : 90.f }, { 0, -132 }, { 0, 110 }, { 0, -100 }, Vec2 { 0, 0 }, Vec2 { 0, 10 } };
    else
        c = { best ? 285.f : 120.f, { 0, best ? 280.f : 120.f }, { 0, best ? -55.f : -60.f }, { 0, 0 }, { 0, -100 }, std::nullopt, std::nullopt };
    if (GameObject* pinned = OutsidePlayercontent.Get(Owner()))
        RectOf(*pinned).SetAnchoredPosition({ 0, c.pinned });
    if (GameObject* frame = scrollRectParent.Get(Owner())) {
        RectOf(*frame).SetOffsetMin(c.frameMin);
        RectOf(*frame).SetOffsetMax(c.frameMax);
    }
    if (GameObject* list = MiddlePanel.Get(Owner())) {
        RectOf(*list).SetOffsetMin(c.listMin);
        RectOf(*list).SetOffsetMax(c.listMax);
    }
    if (c.bar)
        if (GameObject* bar = buttonPanel.Get(Owner()))
            RectOf(*bar).SetSizeDelta({ RectOf(*bar).SizeDelta().x, c.bar->y });
    if (c.panel)
        if (GameObject* panel = BestScorePanel.Get(Owner()))
            if (auto* position = panel->GetComponent<UIPopup_Position>()) {
                position->PortraitPostion = *c.panel;
                // Switching the component off and on lets it react to the new position, so the
                // value has to be written before this. Without a banner the stored position
                // returns to zero afterwards.
                position->SetEnabled(false);
                position->SetEnabled(true);
                if (!bannerShowing)
                    position->PortraitPostion = { 0, 0 };
            }
}

// The driver's view

nlohmann::json LeaderboardPopup::DumpState() const
{
    // Reads labels, sprites and visibility from the scene objects instead of the table, so the
    // dump reflects what the screen shows and not what was meant to be shown.
    auto* self = const_cast<LeaderboardPopup*>(this);
    const GameObject& o = Owner();
    nlohmann::json rows = nlohmann::json::array();
    if (GameObject* content = self->Content.Get(o)) {
        int place = 0;
        // Counts active rows in the order they are met and skips everything else in the list. A
        // row with a medal reports the badge sprite and an empty rank, while one with a number
        // reports the reverse.
        auto add = [&](GameObject& row) {
            if (!row.ActiveSelf() || (row.Name() != "row" && row.Name() != kOwnRow))
                return;
            ++place;
            nlohmann::json markers = nlohmann::json::array();
            for (const char* m : kMarkers)
                if (Shown(row.Find(m)))
                    markers.push_back(m);
            const bool badge = Shown(row.Find("imgBadgeBG"));
            rows.push_back({ { "place", place },
                             { "rank", badge ? "" : TextOf(row, "bg_RankBG/img_Rank/txt_Rank") },
                             { "badge", badge ? SpriteOf(row, "imgBadgeBG/img_Badge") : "" },
                             { "name", NameText(row) },
                             { "score", TextOf(row, "ScoreBG/txt_Score") },
                             { "own", row.Name() == kOwnRow },
                             { "markers", markers } });
        };
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            GameObject& child = *content->Child(i);
            // While a row travels it can sit inside one of these carriers, so their children are
            // looked at in their place and the row keeps its position in the dump.
            if (child.Name() == "ReplaceObject" || child.Name() == self->UserDummyContent.Get(o)->Name()) {
                for (std::size_t k = 0; k < child.ChildCount(); ++k)
                    add(*child.Child(k));
                continue;
            }
            add(child);
        }
    }
    // Stays null unless the panel and the copy are both visible, so a filled but hidden copy is
    // not reported.
    nlohmann::json pinned = nullptr;
    if (GameObject* copy = self->OutsidePlayercontent.Get(o); copy && Shown(self->BottomPanel.Get(o)) && Shown(copy))
        pinned = { { "rank", TextOf(*copy, "bg_RankBG/img_Rank/txt_Rank") }, { "score", TextOf(*copy, "ScoreBG/txt_Score") } };
    nlohmann::json best = nullptr;
    if (Shown(self->BestScorePanel.Get(o))) {
        const Text* score = self->Score.Get(o);
        const Text* top = self->BestScore.Get(o);
        const Text* offer = self->txtGetCoin.Get(o);
        const auto* markup = offer ? offer->Owner().GetComponent<MarkupText>() : nullptr;
        // Prefers the markup source for the offer, colour marks included, and falls back to the
        // plain label as CheckForBestScoreContent does when it writes it.
        best = { { "score", score ? score->GetText() : "" },
                 { "best", top ? top->GetText() : "" },
                 { "offer", markup ? markup->Markup() : offer ? offer->GetText() : "" },
                 { "videoButton", Shown(self->watchVideoButton.Get(o)) },
                 { "videoCoins", watchVideoCoins } };
    }
    return { { "tab", tabNo },
             { "filled", isDataFilled },
             { "rows", rows },
             { "pinned", pinned },
             { "offline", Shown(self->ConnectionError.Get(o)) },
             { "loading", Shown(self->Loading.Get(o)) },
             { "buttonBar", Shown(self->buttonPanel.Get(o)) },
             { "bestScorePanel", best },
             { "viewport", ViewportHeight() },
             { "userNewRank", UserNewRank },
             { "userOldRank", UserOldRank },
             { "sequence", m_phase },
             { "landing", m_lastLanding.first.empty() ? nlohmann::json(nullptr)
                                                      : nlohmann::json { { "effect", m_lastLanding.first }, { "sound", m_lastLanding.second } } } };
}

} // namespace tessivo
