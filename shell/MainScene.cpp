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
#include "services/TrimMemoryController.h"
#include "shell/StackManager.h"

namespace tessivo {

MainScene::MainScene(Scene& scene, GameObject& uiCanvas, std::optional<GameMode> game, std::function<void(Scene&)> profileManagers)
    : m_scene(scene), m_canvas(uiCanvas), m_game(game), m_profileManagers(std::move(profileManagers))
{
}

MainScene::~MainScene()
{
    DumpRegistry::Remove(m_dumpId);
}

void MainScene::StartOutsideServices()
{
    std::function<double()> since;
    if (Locator::Find<WallClock>()) {
        // Under the driver the device clock runs with the game's, and so does the app clock.
        since = [&scene = m_scene] { return scene.GetClock().UnscaledTime(); };
    } else {
        since = [start = std::chrono::steady_clock::now()] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
    m_services = std::make_unique<OutsideServices>(OutsideServices::Environment {
        Locator::Get<Settings>(), Locator::Get<WallClock>(), Locator::Get<AppServices>().PersistentDataPath(),
        [&scene = m_scene](double seconds, std::function<void()> call) {
            (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call));
        },
        since, HttpTransport::Shared(), m_cloud.get(), [] { Templates::ClearCache(); }, Locator::Find<NativeConnectivity>() });
    m_connections.Add(App::OnLowMemory, [this] { m_services->memory().OnTrimMemory("15"); });
    // The cloud waits for the managers that listen for its identity, the profile's sync among them.
    m_services->gate().SetStart("cloud", [this] { StartCloud(); });
    m_dumpId = DumpRegistry::Add("services", [this] { return m_services->Dump(); });
    m_services->OnEnable();
}

void MainScene::AddTo(SceneLoader& loader) { loader.AddScene(kName, Steps()); }

void MainScene::StartCloud()
{
    m_cloudWanted = true;
    if (m_managersMade)
        m_cloud->callInitOfAwsData();
}

std::vector<std::function<void()>> MainScene::Steps()
{
    return {
        [this] {
            m_profile = std::make_unique<UserProfile>();
            m_profile->OnEnable();
        },
        [this] {
            m_cloud = std::make_unique<DesktopAWSManager>();
            m_cloud->delayedCall = [&scene = m_scene](double seconds, std::function<void()> call) {
                (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call));
            };
        },
        [this] { StartOutsideServices(); },
        [this] {
            if (m_profileManagers)
                m_profileManagers(m_scene);
            m_managersMade = true;
            if (m_cloudWanted)
                m_cloud->callInitOfAwsData();
        },
        [this] {
            if (GameObject* veil = Templates::Instantiate("scene/LoadingContent", &m_canvas, &m_scene)) {
                veil->SetName("LoadingContent");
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
    stack->AddPrespawnedScreen(*menu, true);
}

} // namespace tessivo
