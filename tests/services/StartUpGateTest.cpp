/*
 * Tests the gate that starts five services once consent is given, and the app clock whose user
 * type event opens it. StartUp wires the two together as the app does and records each service
 * with the time it started. The later tests use the clock alone and set the time by hand.
 * Everything reads one StepTimer, so delays are checked without real waiting.
 */
#include "StepTimer.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "services/IpAddressManager.h"
#include "services/SDKInitializer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tessivo {
namespace {

using namespace std::chrono_literals;

// The app clock and the gate as the main scene makes them, on a stepped clock.
struct StartUp {
    // The clock and the gate keep functions that read this timer, so it is declared before them
    // and destroyed after them.
    test::StepTimer timer;
    Settings stored;
    ManualWallClock device { WallClock::TimePoint { 1704067200s } };
    IpAddressManager clock { device, timer.Now(), timer.After() };
    SDKInitializer gate { stored, timer.After(), timer.Now() };
    std::vector<std::pair<std::string, double>> calls;

    StartUp()
    {
        // Each service gets a recorder as its start. The name is copied into the lambda, which
        // outlives the loop.
        for (const auto& s : SDKInitializer::kServices)
            gate.SetStart(s.name, [this, name = std::string(s.name)] { calls.emplace_back(name, timer.now); });
    }
    // The clock raises its event 0.2 s after being enabled, so the gate, though enabled second, is
    // ready by then.
    void Enable()
    {
        clock.OnEnable();
        gate.OnEnable();
    }
};

// The offsets count from the moment the gate opens: opened at 3 s, ads start at 3.5 and analytics
// at 3.9.
const std::vector<std::pair<std::string, double>> kOrder(double gate)
{
    return { { "game_services", gate }, { "social", gate + 0.3 }, { "ads", gate + 0.5 }, { "cloud", gate + 0.6 }, { "analytics", gate + 0.9 } };
}

// The size is asserted first, because the loop indexes both lists. Times get a small tolerance,
// since sums such as 0.2 + 0.3 are not exact in floating point.
void ExpectNear(const std::vector<std::pair<std::string, double>>& got, const std::vector<std::pair<std::string, double>>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first);
        EXPECT_NEAR(got[i].second, want[i].second, 1e-6) << got[i].first;
    }
}

TEST(StartUpGate, WithConsentStoredTheServicesStartOnTheUserTypeAndTheTwoSecondTriggerAddsNothing)
{
    StartUp s;
    s.stored.Set(setting::GDPRPopup, 1);
    s.Enable();
    // Well past the two second trigger, so a second round of starts would show up as extra calls.
    s.timer.AdvanceTo(5);
    ExpectNear(s.calls, kOrder(0.2));
    EXPECT_EQ(s.gate.started().size(), 5u);
}

TEST(StartUpGate, WithoutConsentNothingStartsUntilTheAcceptAndASecondAcceptDoesNothing)
{
    StartUp s;
    s.Enable();
    s.timer.AdvanceTo(3);
    EXPECT_TRUE(s.calls.empty());
    EXPECT_FALSE(s.gate.isSDkInitializeCalled);

    s.stored.Set(setting::GDPRPopup, 1); // the accept stores it, then opens the gate
    s.gate.InitializeSDKs();
    // Called while the delayed starts of the first call are still pending; the order below has
    // room for one set only, counted from 3 s.
    s.gate.InitializeSDKs();
    s.timer.AdvanceTo(6);
    ExpectNear(s.calls, kOrder(3));
}

TEST(StartUpGate, AStartFilledInByItsOwnerReplacesTheStandIn)
{
    StartUp s;
    int admob = 0;
    // Replaces the recorder that StartUp put in for ads, so ads no longer appear in calls and
    // cloud moves up to index 2.
    s.gate.SetStart("ads", [&] { ++admob; });
    s.stored.Set(setting::GDPRPopup, 1);
    s.Enable();
    s.timer.AdvanceTo(5);
    EXPECT_EQ(admob, 1);
    ASSERT_EQ(s.calls.size(), 4u); // ads went to its owner
    EXPECT_EQ(s.calls[2].first, "cloud");
    // The gate still counts ads as started, whoever supplied the start.
    EXPECT_EQ(s.gate.started().size(), 5u);
}

TEST(AppClock, IsTheStartPlusTheWholeSecondsElapsedWhateverTheFramesDid)
{
    // (seconds since start-up at enable, at the reading, seconds the clock moved)
    struct Case {
        const char* what;
        // The expected move is the whole part of the difference: 7.4 - 0.5 = 6.9 gives 6. Cutting
        // each reading to whole seconds first would give 7.
        double enabledAt, readAt;
        long long moved;
    } cases[] = {
        { "the first second not yet whole", 0.0, 0.999, 0 },
        { "focus lost from 10.4 s to 136.0 s", 0.0, 136.0, 136 },
        { "a 5 s stall of the frame loop", 3.0, 8.0, 5 },
        { "a fraction past the last whole second", 0.5, 7.4, 6 },
    };
    for (const Case& c : cases) {
        test::StepTimer timer;
        ManualWallClock device { WallClock::TimePoint { 1704067200s } };
        IpAddressManager clock(device, timer.Now(), timer.After());
        // Assigning now jumps the time without running queued calls, as when no frame ran in
        // between.
        timer.now = c.enabledAt;
        clock.OnEnable();
        device.Advance(1000); // the device clock changing under the app moves nothing
        timer.now = c.readAt;
        EXPECT_EQ(clock.newServerTime(), WallClock::TimePoint { 1704067200s } + std::chrono::seconds(c.moved)) << c.what;
    }
}

TEST(AppClock, APauseFrom10_4To136_0AddsExactly126Seconds)
{
    test::StepTimer timer;
    ManualWallClock device { WallClock::TimePoint { 1704067200s } };
    IpAddressManager clock(device, timer.Now(), timer.After());
    clock.OnEnable();
    timer.now = 10.4;
    const auto before = clock.newServerTime();
    clock.OnAppPauseResumeHandle(true);
    timer.now = 136.0;
    clock.OnAppPauseResumeHandle(false);
    // The clock shows 10 whole seconds at 10.4 and 136 at 136.0, so the difference is 126 and not
    // the 125.6 that really passed.
    EXPECT_EQ(clock.newServerTime() - before, 126s);
    EXPECT_EQ(clock.pauseStartTime, 10);
    EXPECT_EQ(clock.pauseEndTime, 136);
}

TEST(AppClock, RaisesTheUserTypeOnce0_2SecondsAfterEnable)
{
    test::StepTimer timer;
    IpAddressManager clock(WallClock::Fallback(), timer.Now(), timer.After());
    std::vector<double> raised;
    Connections c;
    c.Add(IpAddressManager::OnIpAddressFetched, [&] { raised.push_back(timer.now); });
    clock.OnEnable();
    timer.AdvanceTo(0.19);
    EXPECT_TRUE(raised.empty());
    // Going on to 3 s shows that the event is not repeated.
    timer.AdvanceTo(3);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_NEAR(raised[0], 0.2, 1e-9);
    EXPECT_EQ(clock.gameUserType, GameUser::Live);
}

TEST(AppClock, TestDeviceByAnyNameInUpperCaseAndNeverByAnEmptyMarker)
{
    struct Case {
        // A name counts if its upper-case form contains the marker: "qa7tessiv0-phone" becomes
        // "QA7TESSIV0-PHONE", which holds "QA7TESSIV0".
        std::vector<std::string> names;
        std::string marker;
        bool test;
    } cases[] = {
        { { "build-box", "qa7tessiv0-phone" }, "QA7TESSIV0", true }, // the second name, lower case
        { { "build-box" }, "QA7TESSIV0", false },
        { { "", "build-box" }, "", false },                          // "" is in every name
        { { "" }, "QA7TESSIV0", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IpAddressManager::IsTestDevice(c.names, c.marker), c.test) << c.marker;
    // The suffix is added once; a name that already has it and an empty name come back unchanged.
    EXPECT_EQ(IpAddressManager::SetTestPlatfrom("Google"), "Google_Test");
    EXPECT_EQ(IpAddressManager::SetTestPlatfrom("Google_Test"), "Google_Test");
    EXPECT_EQ(IpAddressManager::SetTestPlatfrom(""), "");
}

} // namespace
} // namespace tessivo
