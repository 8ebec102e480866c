#include "core/Locator.h"

#include "core/SettingKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/App.h"
#include "platform/driver/ScriptDriver.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/OrientationDetector.h"
#include "shell/ShellManagers.h"
#include "shell/StackManager.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace tessivo {
namespace {

// A menu button written the way every screen writes its buttons.
class OpenMessageButton : public Component {
public:
    void OnMessageButtonPressed()
    {
        ButtonPair::Press(*this, "OnMessageButton", [] {
            if (ButtonPair::IsOnTop("MainMenu"))
                StackManager::Instance()->ShowMessage("txtHello", "txtHelloDesc", true);
        });
    }
};

// The real app, headless on its virtual clock, driven by the test driver.
class ShellAppTest : public ::testing::Test {
protected:
    ShellAppTest() : m_dir(std::filesystem::temp_directory_path() / ("tessivo-shell-app-" + std::to_string(::getpid())))
    {
        fresh.Set(InputController::_canInput, true).Set(InputController::isLoading, false);
        Start(720, 1280);
    }
    // The app in a window of that size, from scratch.
    void Start(int width, int height)
    {
        stack = nullptr;
        app.reset();
        AppOptions options;
        options.width = width;
        options.height = height;
        options.headless = true;
        options.dataDir = m_dir.string();
        options.seed = 3;
        options.seedGiven = true;
        app = std::make_unique<App>(options);
        app->GetSettings().Set(setting::GDPRPopup, 1); // past the first-run consent screen
        app->GetSettings().Set(setting::GDPRPopupNewFlow, 1);
        app->GetSettings().Set(setting::PersonalizeOfferAcceptSet, 1);
        stack = &ShellManagers::Create(*app);
    }
    ~ShellAppTest() override
    {
        app.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Runs a script; returns the driver's answers, one per command.
    std::vector<std::string> Run(const std::string& script, int& status)
    {
        std::istringstream in(script);
        std::ostringstream out, err;
        ScriptDriver driver(*app, out, err);
        status = driver.RunInteractive(in);
        std::vector<std::string> lines;
        std::istringstream answers(out.str());
        for (std::string line; std::getline(answers, line);)
            lines.push_back(line);
        if (status != ScriptDriver::kOk)
            ADD_FAILURE() << err.str();
        return lines;
    }

    std::filesystem::path m_dir;
    Locator::Scope fresh;
    std::unique_ptr<App> app;
    StackManager* stack = nullptr;
};

TEST_F(ShellAppTest, MenuButtonPopupAndBackKeyThroughTheDriver)
{
    GameObject* menu = stack->SpawnUIScreen("MainMenu", false, true);
    ASSERT_NE(menu, nullptr);
    GameObject* button = app->GetScene().CreateObject("btnMessage", menu);
    RectOf(*button).SetSizeDelta({ 300, 120 });
    button->AddComponent<Image>()->SetSprite("button_blue");
    auto* handler = button->AddComponent<OpenMessageButton>();
    button->AddComponent<Button>()->OnClick.Add([handler] { handler->OnMessageButtonPressed(); });
    app->Step();

    int status = 0;
    Run("expect-top MainMenu\n"
        "tap MainMenu/btnMessage\n"
        "wait 0.6\n"
        "expect-top CommonPopup\n",
        status);
    EXPECT_EQ(app->AudioLog().CountOneShots("tap"), 1) << "the tap sound reaches the headless sink";
    GameObject* popup = stack->PeekScreen();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->FindInDescendants("txtTitle")->Name(), "txtTitle");

    Run("wait 0.3\n" // the panel has popped up by now
        "key back\n"
        "expect-top MainMenu\n"
        "key back\n" // within 0.5 s of the close: dropped
        "expect-top MainMenu\n"
        "wait 0.5\n"
        "key back\n"
        "expect-top QuitGamePopup\n"
        "wait 0.4\n",
        status);
    GameObject* quit = stack->PeekScreen();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(RectOf(*quit->Find("MainContent")).LocalScale(), (Vec3 { 1, 1, 1 }));

    const auto answers = Run("dump\n", status);
    ASSERT_FALSE(answers.empty());
    const auto dump = nlohmann::json::parse(answers.back());
    EXPECT_EQ(dump["stack"], (nlohmann::json { "MainMenu", "QuitGamePopup" }));
}

TEST_F(ShellAppTest, TheWindowsFocusBackgroundAndResizeReachTheDetector)
{
    std::vector<bool> pauses;
    const auto id = OrientationDetector::OnAppPauseResumeHandle.Add([&](bool paused) { pauses.push_back(paused); });
    std::vector<ScreenOrientation> turns;
    const auto turnId = OrientationDetector::OnOrientationChanged.Add([&](ScreenOrientation o) { turns.push_back(o); });
    auto push = [](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e {};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    int status = 0;
    Run("focus lost\n", status);
    push(SDL_APP_WILLENTERBACKGROUND);
    app->Step();
    EXPECT_EQ(pauses, (std::vector<bool> { true })) << "focus lost, then the background: one pause";
    push(SDL_APP_DIDENTERFOREGROUND);
    app->Step();
    Run("focus gained\nresize 1280 720\nwait 0.2\n", status);
    EXPECT_EQ(pauses, (std::vector<bool> { true, false }));
    EXPECT_EQ(turns, (std::vector<ScreenOrientation> { ScreenOrientation::LandscapeLeft }));
    const auto answers = Run("dump\n", status);
    EXPECT_EQ(nlohmann::json::parse(answers.back())["orientation"], "LandscapeLeft");

    // A fixed orientation turns the window and keeps it from resizing.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(app->GetRenderer().Width(), 720);
    EXPECT_EQ(app->GetRenderer().Height(), 1280);
    EXPECT_FALSE(app->Resizable());
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    EXPECT_TRUE(app->Resizable());
    OrientationDetector::OnAppPauseResumeHandle.Remove(id);
    OrientationDetector::OnOrientationChanged.Remove(turnId);
}

// The canvas the screens are laid out on: the reference height, the reference width on an extra-tall
// portrait window, the landscape canvas on a landscape one; drawn through the camera, it keeps to the
// safe area.
TEST_F(ShellAppTest, TheCanvasFollowsTheWindowsShapeFromTheFirstFrameAndKeepsToTheSafeArea)
{
    struct Case {
        int width, height;
        Vec2 units;
    };
    for (const Case& c : { Case { 720, 1280, { 720, 1280 } }, Case { 720, 1560, { 720, 1560 } }, Case { 1080, 2340, { 720, 1560 } },
             Case { 900, 1280, { 900, 1280 } }, Case { 1280, 720, { 1280, 720 } }, Case { 1920, 1080, { 1280, 720 } } }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Start(c.width, c.height);
        app->Step();
        EXPECT_TRUE(app->GetCanvas().Size() == c.units) << app->GetCanvas().Size().x << " x " << app->GetCanvas().Size().y;
    }
    // A turned window has the new shape's canvas from its first frame, before the turn is decided (and the game,
    // told first, re-lays its board).
    for (const Case& c : { Case { 720, 1280, { 720, 1280 } }, Case { 1280, 720, { 1280, 720 } } }) {
        app->Resize(c.width, c.height);
        app->Step();
        app->Step();
        EXPECT_TRUE(app->GetCanvas().Size() == c.units) << app->GetCanvas().Size().x << " x " << app->GetCanvas().Size().y;
        EXPECT_NE(OrientationDetector::Instance()->currentOrientation == ScreenOrientation::Portrait, c.width < c.height)
            << "still undecided";
        app->StepFor(0.3);
    }
    Start(720, 1560);
    app->Step();
    Screen::SetSafeArea({ 0, 0, 720, 1480 }); // a notch over the top 80 pixels
    app->Step();
    app->Step();
    EXPECT_TRUE(app->GetCanvas().ScreenArea() == (Rect { 0, 80, 720, 1480 }));
    EXPECT_TRUE(app->GetCanvas().Size() == (Vec2 { 720, 1480 }));
    Screen::ClearSafeArea();
    app->Step();
    app->Step();
    EXPECT_TRUE(app->GetCanvas().ScreenArea() == (Rect { 0, 0, 720, 1560 }));
}

} // namespace
} // namespace tessivo
