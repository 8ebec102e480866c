#include "ads/desktop/DesktopAdController.h"
#include "core/Locator.h"
#include "economy/scene/EconomyScene.h"
#include "engine/Scene.h"
#include "gameplay/screen/Gameplay.h"
#include "locale/LocaleManager.h"
#include "online/DesktopAWSManager.h"
#include "platform/App.h"
#include "platform/AppOptions.h"
#include "platform/driver/ScriptDriver.h"
#include "profile/UserProfile.h"
#include "profile/links/ConnectivityLink.h"
#include "profile/scene/ProfileScene.h"
#include "shell/ServiceStandIns.h"
#include "shell/ShellManagers.h"
#include "shell/StackManager.h"

#include <cstdio>
#include <iostream>

using namespace tessivo;

int main(int argc, char** argv)
{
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
    App app(*options);
    if (!app.DataDirProblem().empty()) {
        // Said here whatever the log level: a run that keeps nothing should not look like one that does.
        std::fprintf(stderr, "tessivo: the data folder %s cannot be written (%s); nothing would be saved\n",
                     app.Services().PersistentDataPath().c_str(), app.DataDirProblem().c_str());
        if (!options->script.empty())
            return 2;
    }
    UserProfile profile; // loads the save, or starts a new one
    Gameplay::Register();
    RegisterProfileComponents();
    RegisterEconomyComponents();
    // The screen stack opens every screen from now on, the sample included.
    StackManager& stack = ShellManagers::Create(app);
    // The cloud gateway serves the whole run; it stays off until the outside services start it.
    DesktopAWSManager cloud;
    cloud.delayedCall = [&scene = app.GetScene()](double seconds, std::function<void()> call) {
        (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call));
    };
    DesktopConnectivityLink connectivity;
    Locator::Scope provided;
    provided.Provide<ConnectivityLink>(connectivity);
    DesktopAdController ads; // no ads, or the house card when the deployment asks for it
    if (!LocaleManager::Instance())
        app.GetScene().CreateObject("LocaleManager")->AddComponent<LocaleManager>();
    CreateProfileManagers(app.GetScene());
    // Until the main menu is built, --mode opens a game on that board at once.
    const std::string first = options->mode.empty() ? "Sample" : "Gameplay";
    if (!options->mode.empty()) {
        profile.thisMode = options->mode == "hexa" ? GameMode::ClassicHexa : GameMode::ClassicSquare;
        profile.row = profile.column = options->mode == "hexa" ? 9 : 8;
    }
    if (!stack.SpawnUIScreen(first, false, true))
        std::fprintf(stderr, "tessivo: the %s screen would not load\n", first.c_str());
    app.Step(); // Start runs and the first frame is drawn before any command

    if (!options->script.empty()) {
        ServiceStandIns standIns; // a script switches the network and the rewarded videos
        ScriptDriver driver(app, std::cout, std::cerr);
        return options->script == "-" ? driver.RunInteractive(std::cin) : driver.RunFile(options->script);
    }
    if (options->headless)
        return 0; // nothing to play without a script: one frame proves the app starts
    return app.Run();
}
