#include "ads/scene/AdsProvider.h"
#include "core/Locator.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "economy/scene/EconomyScene.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Templates.h"
#include "gameplay/preview/TempScene.h"
#include "gameplay/screen/Gameplay.h"
#include "online/AwsRest.h"
#include "online/HttpTransport.h"
#include "online/scene/DataBaseManager.h"
#include "platform/App.h"
#include "platform/AppOptions.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/render/ArtLibrary.h"
#include "services/NativeConnectivity.h"
#include "services/scene/ServicesScene.h"
#include "profile/scene/ProfileScene.h"
#include "shell/MainScene.h"
#include "shell/ServiceStandIns.h"
#include "shell/ShellManagers.h"
#include "tournament/scene/TournamentScene.h"
#include "tournament/scene/ControllerLeaderboardSource.h"
#include "tournament/scene/LeaderboardScene.h"
#include "wsa/desktop/DesktopComponents.h"
#include "wsa/desktop/DesktopFrame.h"
#include "wsa/scene/RedirectToStorePopup.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <malloc.h>

using namespace tessivo;

namespace {

// A resource folder the game cannot start from: it opens on its loading screen.
std::string ResourcesProblem(const std::string& root)
{
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        return "is not a folder";
    if (!Resources(root).Exists(Templates::ResourceName("scene/LoadingScene")))
        return "has no loading screen (" + Templates::ResourceName("scene/LoadingScene") + ".xml)";
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures come and go as screens do. Left to itself, the allocator raises its threshold for mapping big
    // blocks after the first is freed and keeps later ones in a heap that never shrinks; a fixed threshold
    // gives every freed picture back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::string error;
    auto options = AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tessivo: %s\n%s\n", error.c_str(), AppOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", AppOptions::Usage());
        return 0;
    }
    if (!options->resources.empty()) {
        if (const std::string why = ResourcesProblem(options->resources); !why.empty()) {
            std::fprintf(stderr, "tessivo: the resource folder %s %s\n", options->resources.c_str(), why.c_str());
            return 2;
        }
    }
    App app(*options);
    if (!app.DataDirProblem().empty()) {
        // Said here whatever the log level: a run that keeps nothing should not look like one that does.
        std::fprintf(stderr, "tessivo: the data folder %s cannot be written (%s); nothing would be saved\n",
                     app.Services().PersistentDataPath().c_str(), app.DataDirProblem().c_str());
        if (!options->script.empty())
            return 2;
    }
    // Start-up stores a handful of settings one at a time (the language, the sound switches, ...), each write
    // flushed to the disk: they go out together once the first frame is up, and on every way out before it.
    struct StartBatch {
        Settings& settings;
        explicit StartBatch(Settings& s) : settings(s) { settings.BeginBatch(); }
        ~StartBatch() { End(); }
        void End()
        {
            if (!ended)
                settings.EndBatch();
            ended = true;
        }
        bool ended = false;
    } startBatch(app.GetSettings());
    Gameplay::Register();
    RegisterProfileComponents();
    RegisterEconomyComponents();
    RegisterSpotAdComponents();
    RegisterTournamentComponents();
    RegisterSocialComponents();
    RegisterLeaderboardComponents();
    // The objects kept for the whole run; the screen stack opens every screen from now on.
    ShellManagers::Create(app);
    // A window wider than the game shows it in the middle, between side panels.
    RegisterDesktopComponents();
    DesktopFrame::Open(app.GetScene(), app.GetCanvas());
    const bool loadingScreen = options->mode.empty() && options->blockPreview.empty();
    if (loadingScreen) {
        // The loading screen's backdrop, a window of gradient, is the dearest picture of the first frame: it is
        // made on a worker while the rest of the game starts.
        const Rect area = app.GetCanvas().ScreenArea();
        const int width = static_cast<int>(std::lround(area.x + area.width) - std::lround(area.x));
        const int height = static_cast<int>(std::lround(area.y + area.height) - std::lround(area.y));
        for (const std::string& sprite : Templates::FillingSprites("scene/LoadingScene"))
            app.Art().Prefetch(sprite, width, height);
    }
    // The online check serves the whole run; the driver's net command sets it.
    NativeConnectivity connectivity;
    AwsRest cloudFiles; // the desktop store's signed client: the sale's and the video ads' files
    Locator::Scope provided;
    provided.Provide<ConnectivityLink>(connectivity).Provide<NativeConnectivity>(connectivity).Provide<AwsRest>(cloudFiles);
    ControllerLeaderboardSource leaderboard; // the screens' view of the tournament controller
    provided.Provide<LeaderboardSource>(leaderboard);
    ScriptDriver::SetNetSetter([&connectivity](const std::string& mode) {
        using M = NativeConnectivity::Mode;
        connectivity.SetMode(mode == "online" ? M::Online : mode == "offline" ? M::Offline : M::Probe);
    });
    AdsProvider ads(app.GetScene()); // no network, the house's strip and card, or a scripted one

    // --mode skips the loading screen and the menu: the driver's way straight into a game.
    std::optional<GameMode> game;
    if (!options->mode.empty())
        game = options->mode == "hexa" ? GameMode::ClassicHexa : GameMode::ClassicSquare;
    // The profile's sync with its cloud row comes with the profile's managers and runs whenever the gateway
    // knows the player's identity.
    MainScene mainScene(app.GetScene(), app.CanvasRoot(), game, [](Scene& scene) {
        CreateProfileManagers(scene);
        CreateEconomyManagers(scene);
        scene.CreateObject("DataBaseManager")->AddComponent<DataBaseManager>();
        CreateTournamentManagers(scene);
    });
    if (options->lockstepNetwork)
        app.SetBeforeFrame([] {
            if (!HttpTransport::Shared().WaitIdle(std::chrono::seconds(10)))
                std::fprintf(stderr, "tessivo: a network request took over 10 s; the frame goes on without its answer\n");
        });
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader) {
        std::fprintf(stderr, "tessivo: no scene loader; the game cannot start\n");
        return 1;
    }
    mainScene.AddTo(*loader);
    if (!options->blockPreview.empty()) {
        // A development screen of its own: the game is not loaded at all.
        if (!OpenBlockPreview(options->blockPreview == "hexa" ? BoardKind::Hexa : BoardKind::Square))
            std::fprintf(stderr, "tessivo: the block preview would not load\n");
    } else if (game) {
        loader->LoadScene(MainScene::kName);
    } else if (GameObject* loading = Templates::Instantiate("scene/LoadingScene", &app.CanvasRoot(), &app.GetScene())) {
        loading->SetName("LoadingScene"); // it loads the rest in the background and goes once it is in
    } else {
        std::fprintf(stderr, "tessivo: the loading screen would not load\n");
    }
    app.Step(); // Start runs and the first frame is drawn before any command
    startBatch.End();

    if (!options->script.empty()) {
        ServiceStandIns standIns; // a script switches the network and the rewarded videos
        ScriptDriver driver(app, std::cout, std::cerr);
        return options->script == "-" ? driver.RunInteractive(std::cin) : driver.RunFile(options->script);
    }
    if (options->headless)
        return 0; // nothing to play without a script: one frame proves the app starts
    return app.Run();
}
