/*
 * Builds the long-lived part of the game as a list of steps handed to the scene loader. The
 * profile comes first, then the cloud gateway, the outside services that receive it, the managers
 * above the shell with the cross-promotion catalogue, the loading veil and at last the first
 * screen. Later steps use what earlier ones stored in the members, so their order is part of the
 * design. The cloud's start depends on two events that may come in either order, and two flags
 * join them.
 */
#include "shell/MainScene.h"

#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "online/DesktopAWSManager.h"
#include "profile/UserProfile.h"
#include "core/AppServices.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "online/HttpTransport.h"
#include "platform/App.h"
#include "platform/driver/DumpRegistry.h"
#include "services/NativeConnectivity.h"
#include "services/OutsideServices.h"
#include "services/SDKInitializer.h"
#include "core/Resources.h"
#include "services/TrimMemoryController.h"
#include "services/FacebookManager.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"
#include "wsa/SpotAdController.h"

namespace tessivo {

// Only keeps its arguments; no manager exists until the steps run. The scene and canvas are held
// by reference and must outlive this object.
MainScene::MainScene(Scene& scene, GameObject& uiCanvas, std::optional<GameMode> game, std::function<void(Scene&)> profileManagers)
    : m_scene(scene), m_canvas(uiCanvas), m_game(game), m_profileManagers(std::move(profileManagers))
{
}

namespace {

// Our own id in the desktop store: no catalogue row may use it, or that row would count as this app's.
constexpr const char* kWindowsAppId = "9NTESSIVOGAME";

// The catalogue as the driver's dump shows it.
nlohmann::json SpotAdState(const SpotAdController& spot)
{
    // A game without an id still takes a place as an empty string, so the list's length matches
    // the catalogue's.
    auto ids = [](const std::vector<SpotAdDetails>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (const SpotAdDetails& game : list)
            out.push_back(game.GameId.value_or(""));
        return out;
    };
    // Keyed by game id, so if an id occurs twice the later stamp is the one shown.
    auto stamps = [](const std::vector<SpotAdUpdateTime>& list) {
        nlohmann::json out = nlohmann::json::object();
        for (const SpotAdUpdateTime& stamp : list)
            out[stamp.GameId] = stamp.UpdateDateAndTime;
        return out;
    };
    return { { "available", spot.IsSpotAdAvailable() },
             { "show", spot.IsSpotAdShow() },
             { "kidsIconsDownloaded", spot.IsKidsIconDownloaded },
             { "removeAds", spot.RemoveAds },
             { "catalogue", ids(spot.SpotAdDataList) },
             { "resourceCatalogue", ids(spot.SpotAdDataList_Local) },
             { "parentList", ids(spot.ParentGameList) },
             { "childList", ids(spot.ChildGameList) },
             { "priorityParent", spot.PriorityDataParent },
             { "priorityChild", spot.PriorityDataChild },
             { "cachedIcons", spot.DownloadedIconList },
             { "cachedKidsIcons", spot.DownloadedIconList_Child },
             { "cachedBanners", spot.DownloadedBannerList },
             { "iconStamps", stamps(spot.iconStamps) },
             { "bannerStamps", stamps(spot.bannerStamps) } };
}

} // namespace

MainScene::~MainScene()
{
    // The dump entries call back into this object and read its managers, so they go before the
    // members are destroyed.
    DumpRegistry::Remove(m_dumpId);
    DumpRegistry::Remove(m_spotAdDump);
    // Null if the run ends before the step that makes the controller.
    if (m_spotAds)
        m_spotAds->OnApplicationQuit(); // every way out of the app ends here
}

// The controller is made, offered through the locator, connected to pause events and added to the
// dump before Start, so whatever Start sets off finds it reachable.
void MainScene::StartSpotAds()
{
    auto catalogue = Locator::Get<Resources>().LoadText("DataFiles/SpotAdGameDetails");
    // A missing catalogue file becomes an empty text; the controller is made all the same, so the
    // lambdas below can rely on it.
    m_spotAds = std::make_unique<SpotAdController>(catalogue ? *catalogue : std::string(), kWindowsAppId,
                                                   [&scene = m_scene](double seconds, std::function<void()> call) {
                                                       (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call));
                                                   });
    m_provided.Provide<CrossPromotionLink>(*m_spotAds);
    m_connections.Add(OrientationDetector::OnAppPauseResumeHandle, [this](bool paused) { m_spotAds->OnApplicationPause(paused); });
    m_spotAdDump = DumpRegistry::Add("spotAd", [this] { return SpotAdState(*m_spotAds); });
    m_spotAds->Start();
}

void MainScene::StartOutsideServices()
{
    std::function<double()> since;
    if (Locator::Find<WallClock>()) {
        // Under the driver the device clock runs with the game's, and so does the app clock.
        since = [&scene = m_scene] { return scene.GetClock().UnscaledTime(); };
    } else {
        // The start moment is captured here, so the count begins with this step: a call 12.5
        // seconds later returns 12.5. A steady clock does not jump when the device's time is
        // changed.
        since = [start = std::chrono::steady_clock::now()] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
    // Takes the raw cloud pointer, so the cloud step must have run before this one, and the cloud
    // must not be replaced afterwards.
    m_services = std::make_unique<OutsideServices>(OutsideServices::Environment {
        Locator::Get<Settings>(), Locator::Get<WallClock>(), Locator::Get<AppServices>().PersistentDataPath(),
        [&scene = m_scene](double seconds, std::function<void()> call) {
            (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call));
        },
        since, HttpTransport::Shared(), m_cloud.get(), [] { Templates::ClearCache(); }, Locator::Find<NativeConnectivity>(),
        [](float seconds) {
            // The gate is looked up at each call, since it may be absent at that moment.
            if (InputController* gate = InputController::Instance())
                gate->DisableInputForDelay(seconds);
        },
        { &StackManager::OnScreenStatusChangedEvent, [] {
             // No stack gives an empty screen name instead of a null access.
             const StackManager* stack = StackManager::Instance();
             return stack ? stack->PeekScreenName() : std::string();
         } } });
    m_connections.Add(App::OnLowMemory, [this] { m_services->memory().OnTrimMemory("15"); });
    m_connections.Add(OrientationDetector::OnAppPauseResumeHandle, [this](bool paused) { m_services->OnAppPause(paused); });
    // Offered only where the platform has a social network.
    Constants::IsFacebookAvailable = FacebookManager::IsOffered();
    // The cloud waits for the managers that listen for its identity, the profile's sync among them.
    m_services->gate().SetStart("cloud", [this] { StartCloud(); });
    m_dumpId = DumpRegistry::Add("services", [this] { return m_services->Dump(); });
    // Comes last, once the gate's "cloud" entry, the pause and memory handlers and the dump are in
    // place.
    m_services->OnEnable();
}

void MainScene::AddTo(SceneLoader& loader) { loader.AddScene(kName, Steps()); }

void MainScene::StartCloud()
{
    // Remembers the wish before testing for the managers. If they are not made yet, the step that
    // makes them finds this flag and starts the cloud itself; otherwise the start happens right
    // here.
    m_cloudWanted = true;
    if (m_managersMade)
        m_cloud->callInitOfAwsData();
}

// Every step captures this, so the object must stay alive until the loader has run them all.
std::vector<std::function<void()>> MainScene::Steps()
{
    return {
        [this] {
            m_profile = std::make_unique<UserProfile>();
            m_profile->OnEnable();
        },
        [this] {
            // The delay hook is set in the same step, before anything can start the cloud.
            m_cloud = std::make_unique<DesktopAWSManager>();
            m_cloud->delayedCall = [&scene = m_scene](double seconds, std::function<void()> call) {
                (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call));
            };
        },
        [this] { StartOutsideServices(); },
        [this] {
            if (m_profileManagers)
                m_profileManagers(m_scene);
            // Set after the managers are made and before the wish is tested, so a StartCloud from
            // now on acts at once.
            m_managersMade = true;
            if (m_cloudWanted)
                m_cloud->callInitOfAwsData();
            StartSpotAds(); // with the session count in place
        },
        [this] {
            if (GameObject* veil = Templates::Instantiate("scene/LoadingContent", &m_canvas, &m_scene)) {
                veil->SetName("LoadingContent");
                // Made ahead of time and left hidden, ready for the first
                // LoadingContent::SetShown(true).
                veil->SetActive(false);
            }
        },
        [this] { OpenFirstScreen(); },
    };
}

void MainScene::OpenFirstScreen()
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    // A given board skips the home screen altogether: hexagonal gives 9 rows and 8 columns, any
    // other mode 8 by 8. The profile is filled before "Gameplay" is spawned.
    if (m_game) {
        m_profile->thisMode = *m_game;
        m_profile->row = *m_game == GameMode::ClassicHexa ? 9 : 8;
        m_profile->column = 8;
        stack->SpawnUIScreen("Gameplay", false, true);
        return;
    }
    // The home screen is made once and kept: a game only hides it.
    GameObject* menu = Templates::Instantiate("MainMenu", &m_canvas, &m_scene);
    if (!menu)
        return;
    menu->SetName("MainMenu");
    // The menu was instantiated here and not by the stack, so it has to be handed over for the
    // stack to manage it.
    stack->AddPrespawnedScreen(*menu, true);
}

} // namespace tessivo
