#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "platform/App.h"
#include "platform/driver/ScriptDriver.h"

#include <filesystem>
#include <map>
#include <gtest/gtest.h>
#include <sstream>

namespace tessivo {
namespace {

// The app as the shell's acceptance tests drive it: headless, stepped by hand.
class AppTest : public ::testing::Test {
protected:
    AppTest()
        : m_dir(std::filesystem::temp_directory_path() / ("tessivo-app-" + std::to_string(::getpid())))
    {
        AppOptions options;
        options.headless = true;
        options.dataDir = m_dir.string();
        options.seed = 7;
        options.seedGiven = true;
        app = std::make_unique<App>(options);
    }
    ~AppTest() override
    {
        app.reset();
        std::filesystem::remove_all(m_dir);
    }

    GameObject* AddButton(const std::string& name, Rect canvasRect)
    {
        GameObject* o = app->GetScene().CreateObject(name, &app->CanvasRoot());
        auto& rect = RectOf(*o);
        rect.SetAnchors({ 0, 0 }, { 0, 0 });
        rect.SetPivot({ 0, 0 });
        rect.SetAnchoredPosition(canvasRect.Min());
        rect.SetSizeDelta(canvasRect.Size());
        o->AddComponent<Image>()->SetColor(Color(0, 0, 1));
        o->AddComponent<Button>()->OnClick.Add([this] { ++clicks; });
        return o;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<App> app;
    int clicks = 0;
};

TEST_F(AppTest, TapsReachButtonsAndFramesShowThem)
{
    AddButton("Play", { 0, 0, 200, 100 }); // canvas units: bottom-left corner of a 720x1280 screen
    app->Step();
    EXPECT_EQ(app->GetRenderer().PixelAt(100, 1230), Color(0, 0, 1));
    app->Tap({ 100, 1230 });
    app->Tap({ 600, 100 }); // misses
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(app->Seed(), 7u);
    EXPECT_TRUE(std::filesystem::exists(m_dir));
}

TEST_F(AppTest, UnchangedFramesAreNotRedrawn)
{
    AddButton("Play", { 0, 0, 200, 100 });
    app->Step();
    const auto drawn = app->FramesDrawn();
    app->StepFor(0.5);
    EXPECT_EQ(app->FramesDrawn(), drawn);
    app->Resize(1280, 720);
    app->Step();
    EXPECT_EQ(app->FramesDrawn(), drawn + 1);
    EXPECT_EQ(app->GetRenderer().Width(), 1280);
}

TEST_F(AppTest, DriverTapsByPathAndReportsTheStack)
{
    AddButton("Menu", { 100, 100, 200, 100 });
    app->Step();
    std::ostringstream out, err;
    ScriptDriver driver(*app, out, err);
    std::istringstream script("tap Menu\nfocus lost\nexpect-top Menu\ntap Nowhere\ndump\n");
    bool focusLost = false;
    app->OnFocusChanged.Add([&](bool focused) { focusLost = !focused; });
    EXPECT_EQ(driver.RunInteractive(script), ScriptDriver::kBadScript);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(focusLost);
    const std::string answers = out.str();
    EXPECT_NE(answers.find("ok\nok\nok\nerror: line 4: no active object at 'Nowhere'"), std::string::npos) << answers;
    EXPECT_NE(answers.find("\"stack\":[\"Menu\"]"), std::string::npos) << answers;
}

TEST_F(AppTest, TheDumpTellsWhatAMaskHidesAndWhatTakesATapMeantForATarget)
{
    GameObject* list = AddButton("List", { 0, 0, 400, 400 });
    list->AddComponent<RectMask2D>();
    GameObject* shown = AddButton("Shown", { 0, 300, 200, 200 }); // half inside the list
    GameObject* hidden = AddButton("Hidden", { 0, 600, 100, 100 });
    shown->SetParent(list);
    hidden->SetParent(list);
    GameObject* lid = AddButton("Lid", { 500, 0, 100, 100 });
    AddButton("Over", { 550, 0, 100, 100 }); // drawn after, over the right half of the lid
    app->Step();
    std::ostringstream out, err;
    ScriptDriver driver(*app, out, err);
    std::map<std::string, nlohmann::json> targets;
    const nlohmann::json dump = driver.Dump();
    for (auto& screen : dump["screens"])
        for (auto& t : screen["targets"])
            targets[t["path"].get<std::string>().substr(t["path"].get<std::string>().rfind('/') + 1)] = t;
    EXPECT_EQ(targets["Shown"]["visible"], (nlohmann::json { 0, 880, 200, 100 }));
    EXPECT_EQ(targets["Hidden"]["visible"][3], 0) << "scrolled out of the list";
    EXPECT_FALSE(targets["List"].contains("visible"));
    EXPECT_EQ(targets["Lid"]["coveredBy"], (nlohmann::json { "Over" }));
    EXPECT_FALSE(targets["List"].contains("coveredBy")) << "its own items take taps on it for it";
    EXPECT_FALSE(targets["Over"].contains("coveredBy"));
}

} // namespace
} // namespace tessivo
