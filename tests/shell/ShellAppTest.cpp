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
    // Kept as insets, the notch stays at the top of a resized window.
    Screen::SetSafeInsets(0, 80, 0, 0);
    app->Resize(720, 1280);
    app->Step();
    app->Step();
    EXPECT_TRUE(app->GetCanvas().ScreenArea() == (Rect { 0, 80, 720, 1200 }));
    Screen::ClearSafeArea();
}

// The per-orientation components where the screens carry them: the pause popup's two columns change their
// anchor preset, the menu's logo and the wait overlay's panel their scale, and each screen spawned in either
// orientation starts in that one's layout; back in portrait everything is as it was.
TEST_F(ShellAppTest, TheScreensLayoutComponentsFollowATurn)
{
    struct Expect {
        const char* path;
        Vec2 anchor, pivot; // the portrait and landscape values of a preset, or of a scale (anchor.x, pivot.x)
        bool scaled;
    };
    const Expect portrait[] = {
        { "PausePopup/MainContent/Switches", { 0.5f, 1 }, { 0.5f, 1 }, false },
        { "PausePopup/MainContent/Buttons", { 0.5f, 0 }, { 0.5f, 0 }, false },
        { "MainMenu/MainContainer/LogoArea", { 1, 1 }, {}, true },
        { "CommonSync/Panel", { 1, 1 }, {}, true },
    };
    const Expect landscape[] = {
        { "PausePopup/MainContent/Switches", { 0, 0.5f }, { 0, 0.5f }, false },
        { "PausePopup/MainContent/Buttons", { 1, 0.5f }, { 1, 0.5f }, false },
        { "MainMenu/MainContainer/LogoArea", { 0.85f, 0.85f }, {}, true },
        { "CommonSync/Panel", { 0.85f, 0.85f }, {}, true },
    };
    auto check = [&](const auto& expected, const char* when) {
        for (const Expect& e : expected) {
            SCOPED_TRACE(std::string(when) + ": " + e.path);
            GameObject* object = app->CanvasRoot().Find(e.path);
            ASSERT_NE(object, nullptr);
            const RectTransform& rect = *object->GetComponent<RectTransform>();
            if (e.scaled) {
                EXPECT_FLOAT_EQ(rect.LocalScale().x, e.anchor.x);
                EXPECT_FLOAT_EQ(rect.LocalScale().y, e.anchor.y);
            } else {
                EXPECT_TRUE(rect.AnchorMin() == e.anchor && rect.AnchorMax() == e.anchor && rect.Pivot() == e.pivot)
                    << rect.AnchorMin().x << " " << rect.AnchorMin().y << " / " << rect.Pivot().x << " " << rect.Pivot().y;
            }
        }
    };
    auto spawn = [&] {
        for (const char* name : { "MainMenu", "CommonSync", "PausePopup" })
            ASSERT_NE(stack->SpawnUIScreen(name), nullptr) << name;
        app->StepFor(1);
    };
    spawn();
    check(portrait, "spawned in portrait");
    app->Resize(1280, 720);
    app->StepFor(1);
    check(landscape, "turned");
    app->Resize(720, 1280);
    app->StepFor(1);
    check(portrait, "turned back");

    Start(1280, 720);
    app->StepFor(0.5);
    spawn();
    check(landscape, "spawned in landscape");
}

// The language list takes only drags along its own axis: one that starts sideways is its holder's, and the
// rows stay where they are until it ends.
TEST_F(ShellAppTest, TheLanguageListLeavesASidewaysDragToWhatHoldsIt)
{
    ASSERT_NE(stack->SpawnUIScreen("SelectLanguage"), nullptr);
    app->StepFor(1);
    GameObject* content = app->CanvasRoot().Find("SelectLanguage/MainContent/ScrollContent/Viewport/Content");
    ASSERT_NE(content, nullptr);
    auto drag = [&](Vec2 from, Vec2 to) {
        const float before = content->GetComponent<RectTransform>()->AnchoredPosition().y;
        app->PointerDown(from);
        app->Step();
        for (int i = 1; i <= 12; ++i) {
            app->PointerMove(Vec2::Lerp(from, to, i / 12.f));
            app->Step();
        }
        app->PointerUp(to);
        app->StepFor(1);
        return content->GetComponent<RectTransform>()->AnchoredPosition().y - before;
    };
    EXPECT_EQ(drag({ 300, 800 }, { 560, 600 }), 0) << "starts sideways";
    EXPECT_GT(drag({ 360, 900 }, { 380, 500 }), 100) << "up the list";
}

} // namespace
} // namespace tessivo
