/*
 * Checks how the detector turns the window's shape into an orientation, how long it waits, when a
 * lock holds it back and who hears of a change. Most tests make the detector with Make, register
 * with Listen, resize with Turn, let time pass and read Told. Screen, OrientationLayout and the
 * detector's events are static and outlive a test, so the fixture puts them back when it ends.
 * Focus and pause calls are given by hand, as the platform would send them.
 */
#include "ShellFixture.h"

#include "core/LogCapture.h"
#include "core/RecordingDeviceSettings.h"
#include "core/SettingKeys.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/Screen.h"
#include "shell/OrientationDetector.h"

namespace tessivo::test {
namespace {

using O = ScreenOrientation;

// The detector on its own object and its watcher on the UI canvas, with a
// recording device and game screen; every orientation the game and the
// listeners hear goes into one log, in order.
class OrientationDetectorTest : public ShellFixture {
protected:
    OrientationDetectorTest()
    {
        Screen::Reset();
        settings.Delete(setting::GDPRPopup); // a fresh install: consent not given yet
        provided.Provide<DeviceSettings>(device).Provide<GameplayLink>(game);
        canvas->AddComponent<CheckOrientation>();
    }
    ~OrientationDetectorTest() override
    {
        // Both listeners capture this fixture and the events are static, so they must be gone
        // before the fixture is.
        OrientationDetector::OnOrientationChanged.Remove(m_orientationListener);
        OrientationDetector::OnAppPauseResumeHandle.Remove(m_pauseListener);
        OrientationLayout::SetLandscape(false);
        Screen::Reset();
    }

    // Takes the first decision out of the way, so that Told later holds what the test itself
    // caused. Listen comes after it for the same reason.
    OrientationDetector& Make(GameOrientation policy = GameOrientation::Portrait)
    {
        detector = scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>(policy);
        Frame(); // Start; the canvas watcher's first decision is due 0.15 s later
        Step(0.2);
        heard.clear();
        return *detector;
    }
    // Changes behaviour as well as recording it: the detector tells the game screen of a turn just
    // when somebody listens, so a test without this call sees no game entries either.
    void Listen()
    {
        m_orientationListener = OrientationDetector::OnOrientationChanged.Add([this](O o) { heard.push_back("event " + std::string(ToString(o))); });
        m_pauseListener = OrientationDetector::OnAppPauseResumeHandle.Add([this](bool paused) { pauses.push_back(paused); });
    }
    // Puts the game's entries before the events, each group in its own order, and empties both, so
    // the next call gives what came since this one.
    std::vector<std::string> Told()
    {
        std::vector<std::string> all;
        for (O o : game.orientations)
            all.push_back("game " + std::string(ToString(o)));
        all.insert(all.end(), heard.begin(), heard.end());
        game.orientations.clear();
        heard.clear();
        return all;
    }
    static void Turn(int width, int height) { Screen::SetSize(width, height); }
    void Consent() { settings.Set(setting::GDPRPopup, 1); }

    RecordingDeviceSettings device;
    FakeGameplay game;
    OrientationDetector* detector = nullptr;
    std::vector<std::string> heard;
    std::vector<bool> pauses;

private:
    Event<O>::Id m_orientationListener = 0;
    Event<bool>::Id m_pauseListener = 0;
};

TEST_F(OrientationDetectorTest, ShapeDecidesBetweenPortraitAndLandscapeLeftOnly)
{
    struct Case {
        int width, height;
        O decided;
        bool extraTall;
    };
    // Landscape needs a width greater than the height, so the square stays portrait. Extra tall
    // compares the long side with the short one: 2056 / 1080 is 1.904 and does not count, 2064 /
    // 1080 is 1.911 and does, whichever way the screen is turned.
    for (const Case c : { Case { 1080, 1080, O::Portrait, false }, Case { 1081, 1080, O::LandscapeLeft, false },
             Case { 1080, 2056, O::Portrait, false }, Case { 1080, 2064, O::Portrait, true }, Case { 2064, 1080, O::LandscapeLeft, true } }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Turn(c.width, c.height);
        Screen::ReportOrientation(O::LandscapeRight); // what the device reports does not matter
        auto& d = *scene.CreateObject("d")->AddComponent<OrientationDetector>();
        Frame();
        d.CheckOrientation();
        EXPECT_EQ(d.orientation, c.decided);
        EXPECT_EQ(d.currentOrientation, c.decided);
        EXPECT_EQ(d.isExtraTallResolutionDetected, c.extraTall);
        // A second detector beside a living one removes its own object, so this one must be gone,
        // after a frame, before the next case makes another. The reference is dead from then on.
        d.Owner().Destroy();
        Frame();
    }
}

TEST_F(OrientationDetectorTest, ABurstOfResizesGivesOneEventAfterTheFirstGameFirst)
{
    Make();
    Listen();
    Turn(1920, 1080);
    Frame();
    Turn(1900, 1080);
    Step(0.05);
    Turn(1920, 1080);
    Step(0.05);
    EXPECT_TRUE(Told().empty()) << "nothing before 0.15 s";
    // Reaches 0.15 s from the first resize but about 0.05 s from the last: later resizes do not
    // restart the wait, and one decision covers all three.
    Step(0.05);
    EXPECT_EQ(Told(), (std::vector<std::string> { "game LandscapeLeft", "event LandscapeLeft" }));
    EXPECT_TRUE(OrientationLayout::Landscape()) << "the template sets follow";
    Step(1);
    EXPECT_TRUE(Told().empty());

    Turn(1080, 1920);
    Step(0.2);
    EXPECT_EQ(Told(), (std::vector<std::string> { "game Portrait", "event Portrait" }));
    Turn(1080, 1900);
    Step(0.2);
    EXPECT_TRUE(Told().empty()) << "the same orientation again raises nothing";
}

TEST_F(OrientationDetectorTest, WithNoListenerNobodyIsToldButTheOrientationMoves)
{
    Make();
    Turn(1280, 720);
    Step(0.2);
    EXPECT_EQ(detector->currentOrientation, O::LandscapeLeft);
    EXPECT_TRUE(game.orientations.empty());
}

TEST_F(OrientationDetectorTest, AutoRotationStartsHardLockedUntilConsentAndAForcedUnlock)
{
    Make(GameOrientation::AutoRotation);
    Listen();
    EXPECT_TRUE(detector->isHardLocked);
    EXPECT_EQ(Screen::RequestedOrientation(), O::Portrait) << "fixed where it stands";

    Turn(1280, 720);
    Step(0.2);
    EXPECT_TRUE(Told().empty()) << "hard-locked: turning changes nothing";
    // The shape decides orientation, while currentOrientation is what is in force; a hard lock
    // lets the first move and holds the second.
    EXPECT_EQ(detector->orientation, O::LandscapeLeft);
    EXPECT_EQ(detector->currentOrientation, O::Portrait);
    Turn(720, 1280);
    Step(0.2);

    detector->UnlockOrientation(true);
    EXPECT_TRUE(detector->isHardLocked) << "no unlock before consent";
    Consent();
    detector->UnlockOrientation(false);
    EXPECT_TRUE(detector->isHardLocked) << "a plain unlock never clears a hard lock";
    detector->UnlockOrientation(true);
    EXPECT_FALSE(detector->isHardLocked);
    EXPECT_EQ(Screen::RequestedOrientation(), O::AutoRotation);
    EXPECT_EQ(Screen::AllowedAutorotation(), Autorotate {});

    Turn(1280, 720);
    Step(0.2);
    EXPECT_EQ(Told(), (std::vector<std::string> { "game LandscapeLeft", "event LandscapeLeft" }));

    detector->LockOrientation(false); // soft: fixed, still deciding
    EXPECT_EQ(Screen::RequestedOrientation(), O::LandscapeLeft);
    EXPECT_FALSE(detector->isHardLocked);
    // A soft lock leaves isHardLocked false, so the plain unlock is enough here, unlike above.
    detector->UnlockOrientation(false);
    EXPECT_EQ(Screen::RequestedOrientation(), O::AutoRotation);

    device.autoRotation = false; // the system switch, as the app sees it again on focus
    detector->OnApplicationFocus(true);
    // Unlocking clears the flag even with the system switch off, but auto-rotation is requested
    // again just when that switch is on.
    detector->LockOrientation(true);
    detector->UnlockOrientation(true);
    EXPECT_FALSE(detector->isHardLocked);
    EXPECT_EQ(Screen::RequestedOrientation(), O::LandscapeLeft) << "with auto-rotate off the screen stays fixed";
}

TEST_F(OrientationDetectorTest, LocksDoNothingOutsideAutoRotation)
{
    Consent();
    Make(GameOrientation::Portrait);
    detector->LockOrientation(true);
    EXPECT_FALSE(detector->isHardLocked);
    EXPECT_EQ(Screen::RequestedOrientation(), O::AutoRotation) << "the platform's own setting stays";
}

TEST_F(OrientationDetectorTest, FocusAndPauseReportOncePerPair)
{
    Make();
    Listen();
    struct Case {
        const char* name;
        std::vector<std::pair<char, bool>> notes; // 'f'ocus or 'p'ause, and its value
        std::vector<bool> reported;
    };
    // One detector serves all cases, so each must end with isPauseCalled false. In the third no
    // resume call comes and the regained focus ends the pause; in the second focus and resume both
    // come and a single false is reported.
    for (const Case& c : { Case { "focus lost, paused, resumed, focus back", { { 'f', false }, { 'p', true }, { 'p', false }, { 'f', true } }, { true, false } },
             Case { "paused, focus back, resumed", { { 'p', true }, { 'f', true }, { 'p', false } }, { true, false } },
             Case { "paused twice, focus lost, focus back", { { 'p', true }, { 'p', true }, { 'f', false }, { 'f', true } }, { true, false } },
             Case { "focus back with no pause", { { 'f', true } }, {} } }) {
        SCOPED_TRACE(c.name);
        pauses.clear();
        for (auto [kind, value] : c.notes)
            kind == 'f' ? detector->OnApplicationFocus(value) : detector->OnApplicationPause(value);
        EXPECT_EQ(pauses, c.reported);
        EXPECT_FALSE(detector->isPauseCalled);
    }
}

TEST_F(OrientationDetectorTest, RegainingFocusAfterAResizeLaysTheScreenOutAtOnce)
{
    Make();
    Listen();
    detector->OnApplicationFocus(false);
    Turn(1280, 720);
    Frame();
    detector->OnApplicationFocus(true); // before the resize's own decision is due
    EXPECT_EQ(Told(), (std::vector<std::string> { "game LandscapeLeft", "event LandscapeLeft" }));
    EXPECT_TRUE(OrientationLayout::Landscape());
    Step(0.2);
    EXPECT_TRUE(Told().empty()) << "the pending decision finds nothing new";
}

TEST_F(OrientationDetectorTest, FocusAsksTheDeviceAgainAndTurnsToItsDefaultWhenAutoRotateIsOff)
{
    Consent();
    Make(GameOrientation::AutoRotation);
    Listen();
    device.autoRotation = false;
    device.defaultOrientation = "landscape";
    detector->OnApplicationFocus(true);
    EXPECT_EQ(detector->DeviceDefaultOrientation, "landscape");
    EXPECT_EQ(Screen::RequestedOrientation(), O::LandscapeLeft);

    // A device that stops answering keeps the values last reported.
    Locator::Withdraw<DeviceSettings>(&device);
    LogCapture log;
    // Set after the device is withdrawn, so a detector that still read it would turn true; staying
    // false shows the last report was kept.
    device.autoRotation = true;
    detector->OnApplicationFocus(true);
    EXPECT_TRUE(log.Contains("pluginAutoRotation null focus ", LogLevel::Error));
    EXPECT_FALSE(detector->IsAutoRotationActivated);
}

TEST_F(OrientationDetectorTest, ChromeOSDecidesPortraitAndNeverRaises)
{
    // The detector recognises ChromeOS by this feature name, so it must be set before Make.
    device.features = { "org.chromium.arc.device_management" };
    Make(GameOrientation::AutoRotation);
    Listen();
    EXPECT_TRUE(detector->isChromeOS);
    EXPECT_FALSE(detector->isHardLocked) << "no lock on ChromeOS";
    // A shape that elsewhere gives LandscapeLeft; here neither the timed decision nor the focus
    // call moves off portrait.
    Turn(1280, 720);
    Step(0.2);
    detector->OnApplicationFocus(true);
    EXPECT_EQ(detector->orientation, O::Portrait);
    EXPECT_EQ(detector->currentOrientation, O::Portrait);
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(device.rotationQueries, 0) << "the rotation settings are not asked on ChromeOS";
}

TEST_F(OrientationDetectorTest, TheFirstDetectorWins)
{
    Make();
    scene.CreateObject("Second")->AddComponent<OrientationDetector>();
    Frame();
    EXPECT_EQ(OrientationDetector::Instance(), detector);
    EXPECT_EQ(scene.Find("Second"), nullptr) << "the later one removes its own object";
}

} // namespace
} // namespace tessivo::test
