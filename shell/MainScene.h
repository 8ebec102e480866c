#pragma once

#include "core/Event.h"
#include "core/Event.h"
#include "core/Locator.h"
#include "profile/GameMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class DesktopAWSManager;
class OutsideServices;
class GameObject;
class Scene;
class SceneLoader;
class SpotAdController;
class UserProfile;

// "MainScene": what lives from the end of the loading screen to the end of the
// run, made in the order the managers need each other. The profile loads or
// starts the player's record (a first start writes /UserData.xml), the cloud
// gateway attaches (still switched off), the remote values start from their
// built-in defaults, the cross-promotion catalogue starts with the sessions, then the loading veil and the home screen, which pushes
// itself and shows the consent screen on a first run. (The language manager
// comes earlier, with the shell's managers, so the loading screen has texts.) With a board given (the driver's
// --mode) a game on that board opens instead of the home screen.
class MainScene {
public:
    static constexpr const char* kName = "MainScene";

    // profileManagers makes the session tracker and the achievement store, which live above the shell.
    MainScene(Scene& scene, GameObject& uiCanvas, std::optional<GameMode> game = std::nullopt,
              std::function<void(Scene&)> profileManagers = {});
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    // Registers the steps with the loader, one manager a step.
    void AddTo(SceneLoader& loader);
    // The start-up's switch of the cloud gateway: now, or as soon as the managers that listen to it are made.
    void StartCloud();

private:
    std::vector<std::function<void()>> Steps();
    void StartOutsideServices();
    void StartSpotAds();
    void OpenFirstScreen();

    Scene& m_scene;
    GameObject& m_canvas;
    std::optional<GameMode> m_game;
    std::function<void(Scene&)> m_profileManagers;
    Locator::Scope m_provided; // withdrawn before the managers below go
    std::unique_ptr<UserProfile> m_profile;
    std::unique_ptr<DesktopAWSManager> m_cloud;
    std::unique_ptr<OutsideServices> m_services;
    std::uint64_t m_dumpId = 0;
    Connections m_connections;
    bool m_cloudWanted = false;
    bool m_managersMade = false;
    std::unique_ptr<SpotAdController> m_spotAds;
    std::uint64_t m_spotAdDump = 0;
};

} // namespace tessivo
