/*
 * Builds the strips that advertise other games and answers taps on their icons. The HouseAdSpawner
 * functions decide from SpotAdController and the remote config whether a strip may show and which
 * of two templates to place. A SpotAdIconRow clones one cell per game of ParentGameList in Start,
 * sizes its scroll view by their number, and passes a tapped cell's name, which is the game id, to
 * AskAboutGame. That function opens the popup and hands it the id.
 */
#include "wsa/scene/HouseAds.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "platform/driver/DumpRegistry.h"
#include "platform/render/DownloadedPicture.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/ScreenBase.h"
#include "shell/StackManager.h"
#include "wsa/SpotAdController.h"
#include "wsa/scene/GamePlayAds.h"
#include "wsa/scene/LevelcompleteAds.h"
#include "wsa/scene/RedirectToStorePopup.h"
#include "wsa/scene/SpotAdLandscapeIcon.h"
#include "wsa/scene/SpotAdsSetting.h"

#include <algorithm>

namespace tessivo {
namespace {

const RemoteConfigData& Remote()
{
    // Defaults stand in while no RemoteConfig is registered; being static, they stay valid behind
    // the returned reference.
    static const RemoteConfigData builtIn;
    RemoteConfig* remote = Locator::Find<RemoteConfig>();
    return remote ? remote->remoteConfigData() : builtIn;
}

void BindTap(Connections& taps, GameObject& object, std::function<void(GameObject&)> tapped)
{
    // The handler holds the object by reference, so the object has to live as long as its
    // connection in taps. One without a Button gets no handler.
    if (auto* button = object.GetComponent<Button>())
        taps.Add(button->OnClick, [&object, tapped] { tapped(object); });
}

// A strip from its template under a root, stretched along its bottom edge.
GameObject* PlaceAlongBottom(const std::string& name, GameObject& root, float height)
{
    GameObject* strip = Templates::Instantiate(name, &root, &root.GetScene());
    if (!strip)
        return nullptr;
    strip->SetName(name);
    RectTransform& rect = RectOf(*strip);
    rect.SetLocalScale({ 1, 1, 1 });
    // Anchored to both bottom corners with zero side offsets, the strip keeps the root's width; a
    // height of 120 puts its top edge 120 above the bottom.
    rect.SetAnchors({ 0, 0 }, { 1, 0 });
    rect.SetPivot({ 0.5f, 0 });
    rect.SetOffsetMin({ 0, 0 });
    rect.SetOffsetMax({ 0, height });
    return strip;
}

GameObject* PlaceLandscape(GameObject& parent)
{
    GameObject* strip = Templates::Instantiate("HouseAdsLandscape", &parent, &parent.GetScene());
    if (!strip)
        return nullptr;
    strip->SetName("HouseAdsLandscape");
    RectOf(*strip).SetLocalScale({ 1, 1, 1 });
    RectOf(*strip).SetAnchoredPosition({ 0, 0 });
    return strip;
}

} // namespace

// The cells are built from the catalogue, so they take the press from here.
void AskAboutGame(Component& owner, const std::string& question, const std::string& gameId)
{
    // Both strings are captured by value, so the action does not depend on the caller's references
    // when it runs.
    ScreenBase::Run(owner, "AskAboutGame", [question, gameId] {
        StackManager* stack = StackManager::Instance();
        if (!stack || SaidNoConnection())
            return;
        if (GameObject* screen = stack->SpawnUIScreen(question))
            if (auto* popup = screen->GetComponent<RedirectToStorePopup>())
                popup->GameId = gameId;
    }, { 0.5f, ScreenBase::Sound::Tap, 0.3f });
}

void SpotAdIconRow::OnEnable()
{
    OrientationFollower::OnEnable();
    // The dump callback reads the row through this, so OnDisable has to remove it again by the id
    // kept here.
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] { return nlohmann::json { { "games", Games() }, { "width", Width() } }; });
}

void SpotAdIconRow::OnDisable()
{
    OrientationFollower::OnDisable();
    CancelInvoke("Resize");
    DumpRegistry::Remove(m_dumpId);
}

void SpotAdIconRow::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    // The parent's width is read when the delayed call runs, 0.2 s after the change, not at the
    // change itself.
    if (Decided(orientation) && m_sizing.perIcon > 0)
        Invoke("Resize", 0.2, [this] { SetWidth(m_sizing.resizeExtra); });
}

void SpotAdIconRow::Start()
{
    SpotAdController* spot = SpotAdController::instance();
    GameObject* content = Content.Get(Owner());
    GameObject* dummy = DummyContent.Get(Owner());
    // Sizing comes before the null checks, so a row without a controller still gets a width,
    // counted with zero games.
    if (m_sizing.perIcon > 0)
        SetWidth(m_sizing.startExtra);
    if (!spot || !content || !dummy)
        return;
    for (const SpotAdDetails& game : spot->ParentGameList) {
        // The id becomes the cell's name, which both the lookup for present games and the tap rely
        // on.
        const std::string id = game.GameId.value_or("");
        if (m_skipPresent && content->Find(id))
            continue;
        GameObject* cell = GetScene().Instantiate(*dummy, content, id);
        RectOf(*cell).SetLocalScale({ 1, 1, 1 });
        cell->SetActive(true);
        const std::string icon = game.IconName.value_or("");
        if (auto* image = cell->GetComponent<Image>())
            ShowDownloadedPicture(*image, "spotad/icon/" + icon, spot->LoadSpotAdIcon(icon));
        BindTap(m_taps, *cell, [this](GameObject& tapped) { OnGameIconClick(tapped); });
    }
}

void SpotAdIconRow::SetWidth(float extra)
{
    RectTransform* view = ScrollRect.Get(Owner());
    SpotAdController* spot = SpotAdController::instance();
    if (!view)
        return;
    // The width grows with the games but stops at the parent's: at 135 per icon and 30 extra, four
    // games ask for 570, and a parent 500 wide limits that to 500.
    const float games = spot ? static_cast<float>(spot->ParentGameList.size()) : 0.0f;
    const float room = view->Owner().Parent() ? RectOf(*view->Owner().Parent()).Size().x : 0.0f;
    view->SetSizeWithCurrentAnchors(Axis::Horizontal, std::min(room, m_sizing.perIcon * games + extra));
    view->SetSizeWithCurrentAnchors(Axis::Vertical, m_sizing.height);
}

float SpotAdIconRow::Width()
{
    RectTransform* view = ScrollRect.Get(Owner());
    return view ? view->Size().x : 0.0f;
}

std::vector<std::string> SpotAdIconRow::Games()
{
    std::vector<std::string> games;
    if (GameObject* content = Content.Get(Owner()))
        for (std::size_t i = 0; i < content->ChildCount(); ++i)
            if (GameObject* cell = content->Child(i); cell->ActiveSelf())
                games.push_back(cell->Name());
    return games;
}

void SpotAdIconRow::OnGameIconClick(GameObject& cell) { AskAboutGame(*this, m_question, cell.Name()); }

namespace HouseAdSpawner {

GameObject* SpawnLevelCompleteBannerAds(GameObject& root)
{
    SpotAdController* spot = SpotAdController::instance();
    if (!spot || spot->RemoveAds)
        return nullptr;
    const int type = SpotAdController::PopupType(Remote().spotad_housead_type_popup, root.Name());
    GameObject* present = root.Find("HouseAds_Levelcomplete");
    // The landscape strip has first call when type is not 0 and its icon is available; otherwise
    // the icon row is tried, under its own availability check.
    if (type != 0 && spot->IsSpotAdLandscapeIconAvailable)
        return present ? present : PlaceLandscape(root);
    if (!spot->IsSpotAdAvailable())
        return nullptr;
    return present ? present : PlaceAlongBottom("HouseAds_Levelcomplete", root, 120);
}

GameObject* SpawnGameplayBannerAds(GameObject& parent)
{
    SpotAdController* spot = SpotAdController::instance();
    if (!spot || spot->RemoveAds)
        return nullptr;
    if (Remote().spotad_housead_type_gameplay != 0 && spot->IsSpotAdLandscapeIconAvailable)
        return PlaceLandscape(parent);
    return spot->IsSpotAdAvailable() ? PlaceAlongBottom("HouseAds", parent, 100) : nullptr;
}

} // namespace HouseAdSpawner

void RegisterHouseAdComponents()
{
    // Registration has to come before a component is asked for by one of these names.
    ComponentRegistry::Register<GamePlayAds>("GamePlayAds");
    ComponentRegistry::Register<LevelcompleteAds>("LevelcompleteAds");
    ComponentRegistry::Register<SpotAdsSetting>("SpotAdsSetting");
    ComponentRegistry::Register<SpotAdLandscapeIcon>("SpotAdLandscapeIcon");
}

} // namespace tessivo
