#include "core/Locator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/App.h"
#include "platform/driver/ScriptDriver.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/ShellManagers.h"
#include "shell/StackManager.h"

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
        AppOptions options;
        options.headless = true;
        options.dataDir = m_dir.string();
        options.seed = 3;
        options.seedGiven = true;
        app = std::make_unique<App>(options);
        stack = &ShellManagers::Create(app->GetScene(), app->CanvasRoot());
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

} // namespace
} // namespace tessivo
