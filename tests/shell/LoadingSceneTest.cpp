/*
 * Checks how the loading screen's figure rises and when the screen goes, how the stored offer
 * amounts move on from run to run, and in which order the main scene makes its managers. The
 * fixture holds a SceneLoader that runs the steps of a scene one a frame; most tests open the
 * loading screen from its template and watch it against that loader. The last test leaves the
 * loading screen out and drives the loader directly, with a real data directory under the
 * temporary folder.
 */
#include "ShellFixture.h"

#include "engine/SceneLoader.h"
#include "engine/ui/Templates.h"
#include "online/AWSManager.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/LoadingScene.h"
#include "shell/MainMenu.h"
#include "shell/MainScene.h"
#include "wsa/links/CrossPromotionLink.h"

#include <filesystem>

namespace tessivo::test {
namespace {

// The loading screen over a scene of a few steps, one a frame.
class LoadingSceneTest : public ShellFixture {
protected:
    LoadingSceneTest() { loader = scene.CreateObject("SceneLoader")->AddComponent<SceneLoader>(); }

    // Registers "MainScene" with steps that just count themselves. They hold this, so they must
    // not run once the fixture is gone.
    void AddMainScene(int steps)
    {
        std::vector<std::function<void()>> made;
        for (int i = 0; i < steps; ++i)
            made.push_back([this] { ++stepsRun; });
        loader->AddScene("MainScene", made);
    }
    // The returned pointer is good only while the object in loading lives, so a test that waits
    // for the screen to go must look at loading before using it.
    LoadingScene* Open()
    {
        loading = Templates::Instantiate("scene/LoadingScene", canvas, &scene);
        return loading->GetComponent<LoadingScene>();
    }

    SceneLoader* loader = nullptr;
    Ref<GameObject> loading;
    int stepsRun = 0;
};

TEST_F(LoadingSceneTest, TheFigureRisesToTheLoadAndTheScreenGoesHalfASecondAfter)
{
    AddMainScene(4);
    LoadingScene* screen = Open();
    Frame();
    EXPECT_EQ(tweens.TweenCapacity(), 500u);
    EXPECT_EQ(tweens.SequenceCapacity(), 50u);

    Step(0.98);
    EXPECT_EQ(screen->lastLoadingPercentage, 0) << "the first tick comes after 1 s";
    double loadedAt = -1, goneAt = -1;
    float last = 0;
    // At 60 frames a second this gives up after 5 s. A screen that never goes leaves goneAt at -1,
    // and the difference checked below then fails.
    for (int frame = 0; frame < 5 * 60 && goneAt < 0; ++frame) {
        Frame();
        const double now = scene.GetClock().Time();
        if (!loading) {
            goneAt = now;
            break;
        }
        EXPECT_GE(screen->lastLoadingPercentage, last) << "never falls, at " << now;
        EXPECT_LE(screen->lastLoadingPercentage, 100) << "never passes 100, at " << now;
        last = screen->lastLoadingPercentage;
        if (screen->isMainSceneLoaded && loadedAt < 0)
            loadedAt = now;
    }
    EXPECT_EQ(stepsRun, 4);
    // The wait of 1.5 s, four steps and one more frame make about 1.58 s, with two frames of
    // slack.
    EXPECT_NEAR(loadedAt, 1.5 + 5.0 / 60, 2.0 / 60) << "a step a frame after the 1.5 s wait";
    EXPECT_GE(goneAt - loadedAt, 0.5);
    EXPECT_LE(goneAt - loadedAt, 0.7 + 1.0 / 60);
}

TEST_F(LoadingSceneTest, WithoutTheSceneTheFigureStopsAtAHundredAndTheScreenStays)
{
    // No MainScene is registered, so no load can finish and 20 s is ample for the figure to run
    // into its limit.
    LoadingScene* screen = Open();
    Step(20);
    EXPECT_EQ(screen->lastLoadingPercentage, 100);
    EXPECT_TRUE(loading);
}

TEST_F(LoadingSceneTest, TheOffersAmountComesFromTheRunBefore)
{
    struct Case {
        const char* highest;     // stored before the start, or null
        const char* highestNext; // the same
        const char* usedNow;
        const char* nextNow;
    };
    const Case cases[] = {
        { "120", nullptr, "120", "120" }, // first run with the new key: both the old value
        { nullptr, nullptr, "0", "0" },
        { "120", "450", "450", "450" },   // a later run takes what the run before recorded
    };
    for (const Case& c : cases) {
        // The cases share one settings store and the case before has left both keys set, so they
        // are cleared first.
        settings.Delete("HighestInAppAmountValue");
        settings.Delete("HighestInAppAmountValue_Next");
        if (c.highest)
            settings.SetString("HighestInAppAmountValue", c.highest);
        if (c.highestNext)
            settings.SetString("HighestInAppAmountValue_Next", c.highestNext);
        Open();
        Frame();
        EXPECT_EQ(settings.GetString("HighestInAppAmountValue"), c.usedNow);
        EXPECT_EQ(settings.GetString("HighestInAppAmountValue_Next"), c.nextNow);
        loading->Destroy();
        Frame();
    }
}

// The managers come one a frame, in the order they need each other, and the
// home screen last.
TEST_F(LoadingSceneTest, TheMainSceneMakesItsManagersInOrder)
{
    services.dataDir = ::testing::TempDir() + "tessivo-main-scene";
    // A directory left by an interrupted run could hold a saved record, and this would no longer
    // be a first start.
    std::filesystem::remove_all(services.dataDir);
    std::filesystem::create_directories(services.dataDir);
    MakeAudioController();
    {
        // Declared before main because the callback writes to it by reference.
        bool sessionsMade = false; // the profile's managers: sessions and achievements
        // main ends with this inner block, so the check after the block sees what its destruction
        // leaves on disk.
        MainScene main(scene, *canvas, std::nullopt, [&](Scene&) { sessionsMade = true; });
        main.AddTo(*loader);
        auto load = loader->LoadSceneAsync("MainScene");
        const auto made = [&] {
            // The six flags stand in the same order as the columns of the table below.
            return std::vector<bool> { UserProfile::Instance() != nullptr, Locator::Find<AWSManager>() != nullptr,
                Locator::Find<RemoteConfig>() != nullptr, sessionsMade, Locator::Find<CrossPromotionLink>() != nullptr,
                MainMenu::Instance() != nullptr };
        };
        const std::vector<std::vector<bool>> frames {
            { true, false, false, false, false, false },
            { true, true, false, false, false, false },
            { true, true, true, false, false, false },
            { true, true, true, true, true, false }, // the catalogue comes with the sessions
            { true, true, true, true, true, false }, // the loading veil
            { true, true, true, true, true, true },
        };
        for (std::size_t i = 0; i < frames.size(); ++i) {
            Frame();
            EXPECT_EQ(made(), frames[i]) << "frame " << i + 1;
            if (i == 0) {
                EXPECT_TRUE(std::filesystem::exists(services.dataDir + "/UserData.xml")) << "a first start saves the new record";
            }
        }
        // All six flags are set after the sixth frame, but the load reports done one frame later.
        EXPECT_FALSE(load->isDone());
        Frame();
        EXPECT_TRUE(load->isDone());
        EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu" }));
        // Destroying the home screen must not write the stamp file; it appears only once the block
        // has ended.
        scene.FindByName("MainMenu")->Destroy();
        Frame();
        EXPECT_FALSE(std::filesystem::exists(services.dataDir + "/SpotAdData/SpotAdDateAndTime_Icon.csv"));
    }
    // However the app ends, the cross-promotion's image stamps are saved on the way out.
    EXPECT_TRUE(std::filesystem::exists(services.dataDir + "/SpotAdData/SpotAdDateAndTime_Icon.csv"));
    std::filesystem::remove_all(services.dataDir);
}

} // namespace
} // namespace tessivo::test
