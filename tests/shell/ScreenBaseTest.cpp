/*
 * Checks how ScreenBase ties the onClick, sound, delay and gate attributes of a button in a
 * screen's XML to an action that the screen declares in code. A small test screen is registered by
 * name, built from an XML string and tapped through the input queue, so a press travels the same
 * way as a player's. The action notes the game time it ran at, from which the tests read the delay
 * and whether a second tap was dropped. The remaining tests cover the dump report and names that
 * do not match.
 */
#include "ShellFixture.h"

#include "core/LogCapture.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Templates.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/ScreenBase.h"

namespace tessivo::test {
namespace {

// A screen with one action, counted with the game time it ran at.
class TestScreen final : public ScreenBase {
public:
    TestScreen()
    {
        // The name given here is what onClick refers to. Keeping the times, not just a count, lets
        // a test check the delay as well.
        Action("OnPlay", [this] { ranAt.push_back(Time().Time()); });
        // The function is asked again at each dump call, so the count goes from 0 to 1 without a
        // new report being made.
        ReportState([this] { return nlohmann::json { { "plays", ranAt.size() } }; });
    }
    std::vector<double> ranAt;

    static const PropertyTable& Properties()
    {
        static const PropertyTable table;
        return table;
    }
};

class ScreenBaseTest : public ShellFixture {
protected:
    ScreenBaseTest()
    {
        // The XML names the component as a tag, so the type must be known under that name before
        // the template is built. The line below takes it out again when the fixture ends.
        ComponentRegistry::Register<TestScreen>("TestScreen");
        provided.OnUndo([] { ComponentRegistry::Unregister("TestScreen"); });
        MakeAudioController();
        // A tap needs both the raycaster on the canvas and the event system, or it would never
        // reach the button.
        canvas->AddComponent<GraphicRaycaster>();
        scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    // The screen with its play button over the middle of the canvas.
    TestScreen* Build(const std::string& buttonAttributes, const std::string& more = "")
    {
        const std::string xml = R"(<Object name="TestScreen"><TestScreen/>
            <Object name="btnPlay"><RectTransform sizeDelta="200 100"/><Image/><Button )"
            + buttonAttributes + "/></Object>" + more + "</Object>";
        // Text that does not parse gives no node, and Build then returns null, which is why the
        // callers assert on its result.
        auto node = Templates::Parse(xml, "TestScreen.xml");
        GameObject* object = node ? Templates::Build(*node, scene, canvas) : nullptr;
        Frame();
        return object ? object->GetComponent<TestScreen>() : nullptr;
    }
    // Down and up over the button, through the input queue and the event system.
    void Tap()
    {
        // Canvas units are turned into screen pixels first, because the input queue takes screen
        // positions.
        const Vec2 at = canvas->GetComponent<Canvas>()->CanvasToScreen(Vec2 { 360, 640 });
        // Down and up go into separate frames, so that the press is seen before its release.
        Input::FeedPointer(PointerAction::Down, 0, at);
        Frame();
        Input::FeedPointer(PointerAction::Up, 0, at);
        Frame();
    }
};

TEST_F(ScreenBaseTest, ATapRunsTheDeclaredActionAfterItsDelayAndTheGateDropsASecond)
{
    const struct {
        const char* attributes;
        const char* sound; // none: no clip at all
        // The gate is the time during which further taps are dropped; 0 switches that off.
        double delay, gate;
    } cases[] = {
        { R"(onClick="OnPlay")", "tap", 0.5, 0.5 }, // the usual press
        { R"(onClick="OnPlay" gate="0.8" sound="close" delay="0.2")", "close", 0.2, 0.8 },
        { R"(onClick="OnPlay" gate="0" sound="none" delay="0.1")", nullptr, 0.1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        audio.Clear();
        TestScreen* screen = Build(c.attributes);
        ASSERT_NE(screen, nullptr);
        Tap();
        // Tap ends with a frame after the release, so the release itself was one frame earlier,
        // which is why kFrame is taken off in the delay check.
        const double tappedAt = scene.GetClock().Time();
        EXPECT_TRUE(screen->ranAt.empty()) << "not before the delay";
        EXPECT_EQ(audio.OneShots(), c.sound ? std::vector<std::string> { c.sound } : std::vector<std::string> {});
        Tap(); // inside the gate, unless there is none
        Step(c.delay + 0.05);
        ASSERT_FALSE(screen->ranAt.empty());
        EXPECT_NEAR(screen->ranAt[0], tappedAt - kFrame + c.delay, kFrame + 1e-6) << "the delay is counted from the release";
        // With a gate the second tap is lost and the action runs once; with a gate of 0 both taps
        // run it.
        EXPECT_EQ(screen->ranAt.size(), c.gate > 0 ? 1u : 2u);
        // Waits out the gate and any action still pending, so that the next case's first tap is
        // not dropped.
        Step(c.gate + 0.6);
        screen->Owner().Destroy();
        Frame();
    }
}

TEST_F(ScreenBaseTest, TheDumpReportsTheScreenWhileItIsEnabled)
{
    TestScreen* screen = Build(R"(onClick="OnPlay")");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DumpRegistry::Call("TestScreen"), (nlohmann::json { { "plays", 0 } }));
    // Run takes the same delay as a tap, so the count changes only after the step that follows.
    EXPECT_TRUE(screen->Run("OnPlay")) << "from code, as a tap on its button";
    Step(0.6);
    EXPECT_EQ(DumpRegistry::Call("TestScreen"), (nlohmann::json { { "plays", 1 } }));

    // The report must go with the disable and not wait for the destruction, then return when the
    // screen is enabled again.
    screen->Owner().SetActive(false);
    EXPECT_FALSE(DumpRegistry::Has("TestScreen"));
    screen->Owner().SetActive(true);
    EXPECT_TRUE(DumpRegistry::Has("TestScreen"));
    screen->Owner().Destroy();
    Frame();
    EXPECT_FALSE(DumpRegistry::Has("TestScreen"));
}

TEST_F(ScreenBaseTest, AnUnknownActionOrSoundIsLoggedOnceAtLoadAndItsTapsDoNothing)
{
    LogCapture log;
    // OnPaly is misspelt on purpose. The second button has a valid action but an unknown sound, so
    // both kinds of error come up in one load.
    TestScreen* screen = Build(R"(onClick="OnPaly")", R"(<Object name="btnOther"><Button onClick="OnPlay" sound="boing"/></Object>)");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.Contains("TestScreen/btnPlay names onClick=\"OnPaly\", which the screen does not declare", LogLevel::Error));
    EXPECT_TRUE(log.Contains("sound=\"boing\"", LogLevel::Error));
    Tap();
    Step(0.6);
    EXPECT_TRUE(screen->ranAt.empty());
    // The failed button also stays silent: without an action to run, not even the usual tap sound
    // is played.
    EXPECT_TRUE(audio.OneShots().empty());

    log.Clear();
    // Enabling the screen again must not repeat the errors already logged at load.
    screen->Owner().SetActive(false);
    screen->Owner().SetActive(true);
    EXPECT_TRUE(log.Lines().empty()) << "said once";
    // From code an unknown name is reported twice over: through the false result and in the error
    // log.
    EXPECT_FALSE(screen->Run("OnMissing"));
    EXPECT_TRUE(log.Contains("no action \"OnMissing\"", LogLevel::Error));
}

} // namespace
} // namespace tessivo::test
