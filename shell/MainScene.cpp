#include "shell/MainScene.h"

#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "online/DesktopAWSManager.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/StackManager.h"

namespace tessivo {

MainScene::MainScene(Scene& scene, GameObject& uiCanvas, std::optional<GameMode> game, std::function<void(Scene&)> profileManagers)
    : m_scene(scene), m_canvas(uiCanvas), m_game(game), m_profileManagers(std::move(profileManagers))
{
}

MainScene::~MainScene() = default;

void MainScene::AddTo(SceneLoader& loader) { loader.AddScene(kName, Steps()); }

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
        [this] {
            m_remote = std::make_unique<BuiltInRemoteConfig>();
            m_provided.Provide<RemoteConfig>(*m_remote);
        },
        [this] {
            if (m_profileManagers)
                m_profileManagers(m_scene);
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
