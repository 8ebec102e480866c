/*
 * Checks how the screen's safe area becomes a camera viewport, whole-pixel insets and an aspect
 * factor, how very tall screens change the canvas scaling, and where the brightness value comes
 * from. The tests feed sizes, safe areas and orientations into the static Screen, and
 * ScreenManager works from those and from the detector's orientation. Both classes keep static
 * state, so the fixture resets it, and the viewport cases depend on running in the order written.
 */
#include "ShellFixture.h"

#include "core/LogCapture.h"
#include "core/RecordingDeviceSettings.h"
#include "engine/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "profile/UserProfile.h"
#include "shell/ExtraTallDeviceController.h"
#include "shell/OrientationDetector.h"
#include "shell/ScreenManager.h"
#include "shell/iPhoneXSafeArea.h"

namespace tessivo::test {
namespace {

using O = ScreenOrientation;

class SafeAreaTest : public ShellFixture {
protected:
    SafeAreaTest()
    {
        // Screen is static, so it is reset here and again in the destructor. Otherwise one test's
        // size and safe area would reach the next.
        Screen::Reset();
        // The notch flag and the saved upside-down area are remembered between calls. They start
        // out empty here, so the first viewport cases see no earlier notch.
        provided.Set(ScreenManager::isDeviceWithNotch, false).Set(ScreenManager::SavedsafeArea_PortraitupsideDown, Rect {});
        detector = scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>();
    }
    ~SafeAreaTest() override { Screen::Reset(); }

    void Expect(Rect got, Rect want)
    {
        // The expected fractions are written to five decimals, and the tolerance matches that
        // rounding.
        EXPECT_NEAR(got.x, want.x, 5e-5);
        EXPECT_NEAR(got.y, want.y, 5e-5);
        EXPECT_NEAR(got.width, want.width, 5e-5);
        EXPECT_NEAR(got.height, want.height, 5e-5);
    }

    LogCapture log; // the viewport maths logs every change at error level
    OrientationDetector* detector = nullptr;
};

TEST_F(SafeAreaTest, CameraViewportFromTheSafeArea)
{
    struct Case {
        const char* name;
        int width, height;
        // The interface value goes into the detector and the shown value into Screen. The two
        // differ in the upside-down cases, where the interface stays in portrait.
        O interface, shown;
        Rect safe, viewport;
        bool notch;
    };
    // In order: the notch, once seen, stays for the upside-down case.
    for (const Case& c : {
             // Fractions of the full size: 2250 / 2340 = 0.96154, 2190 / 2340 = 0.93590 and 60 /
             // 2340 = 0.02564. The second upside-down case reports no bottom inset but still
             // expects the area remembered from before. In landscape the 90 comes off both sides:
             // 90 / 2340 = 0.03846 on the left and 1 - 2 * 0.03846 = 0.92308 for the width.
             Case { "whole screen", 1080, 2340, O::Portrait, O::Portrait, { 0, 0, 1080, 2340 }, { 0, 0, 1, 1 }, false },
             Case { "top inset only", 1080, 2340, O::Portrait, O::Portrait, { 0, 0, 1080, 2250 }, { 0, 0, 1, 0.96154f }, false },
             Case { "bottom inset", 1080, 2340, O::Portrait, O::Portrait, { 0, 60, 1080, 2190 }, { 0, 0, 1, 0.93590f }, true },
             Case { "upside down", 1080, 2340, O::Portrait, O::PortraitUpsideDown, { 0, 60, 1080, 2190 }, { 0, 0.02564f, 1, 0.93590f }, true },
             Case { "upside down, the last bottom inset", 1080, 2340, O::Portrait, O::PortraitUpsideDown, { 0, 0, 1080, 2250 }, { 0, 0.02564f, 1, 0.93590f }, true },
             Case { "landscape-left, left inset", 2340, 1080, O::LandscapeLeft, O::LandscapeLeft, { 90, 0, 2250, 1080 }, { 0.03846f, 0, 0.92308f, 1 }, true },
         }) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeArea(c.safe);
        Screen::ReportOrientation(c.shown);
        detector->currentOrientation = c.interface;
        Expect(ScreenManager::GetSafeAreaCameraRect(), c.viewport);
        EXPECT_EQ(ScreenManager::isDeviceWithNotch, c.notch);
    }
    // The numbers in the text are the safe area followed by the screen size, here from the last
    // case.
    EXPECT_TRUE(log.Contains("!!!!! GetSafeAreaCameraRect :: (x:90.00, y:0.00, width:2250.00, height:1080.00) : 2340 : 1080", LogLevel::Error));
    // A window's uncut safe area is no error: a desktop start or resize keeps the error log clean.
    EXPECT_TRUE(log.Contains("(x:0.00, y:0.00, width:1080.00, height:2340.00) : 1080 : 2340"));
    EXPECT_FALSE(log.Contains("(x:0.00, y:0.00, width:1080.00, height:2340.00) : 1080 : 2340", LogLevel::Error));
}

TEST_F(SafeAreaTest, InsetsAndAspect)
{
    Screen::SetSize(1080, 2340);
    // Fractions on purpose: each value is cut down to a whole number, so 1050.9 gives 1050 and
    // 10.7 gives 10.
    Screen::SetSafeArea({ 10.7f, 60.5f, 1050.9f, 2190.2f });
    EXPECT_EQ(ScreenManager::GetScreenWidth(true), 1050);
    // With false the whole screen is measured, not the safe area, hence 2340 and not 2190.
    EXPECT_EQ(ScreenManager::GetScreenHeight(false), 2340);
    EXPECT_EQ(ScreenManager::GetSafeAreaLeft(), 10);
    EXPECT_EQ(ScreenManager::GetSafeAreaTop(), 60);
    // What remains after the cut values: 1080 - 1050 - 10 = 20 on the right, and 2340 - 2190 - 60
    // = 90 at the bottom.
    EXPECT_EQ(ScreenManager::GetSafeAreaRight(), 1080 - 1050 - 10);
    EXPECT_EQ(ScreenManager::GetSafeAreaBottom(), 2340 - 2190 - 60);

    Screen::SetSafeArea({ 0, 0, 1080, 2250 });
    // Full length over usable length: 2340 / 2250 = 1.04.
    EXPECT_NEAR(ScreenManager::GetChangedAspect(), 1.04f, 1e-5);
    Screen::SetSize(2340, 1080);
    Screen::SetSafeArea({ 0, 0, 2250, 1080 });
    EXPECT_NEAR(ScreenManager::GetChangedAspect(), 1.04f, 1e-5) << "along the same axes in landscape";
}

TEST_F(SafeAreaTest, TheCameraFollowsTheSafeAreaOnlyWhenItChanges)
{
    Screen::SetSize(1080, 2340);
    GameObject* host = scene.CreateObject("Camera");
    auto* camera = host->AddComponent<Camera>();
    host->AddComponent<iPhoneXSafeArea>();
    Frame();
    Expect(camera->rect, { 0, 0, 1, 1 });
    // Working out the viewport writes to the log, so an unchanged line count shows that the
    // following frames did no such work.
    const std::size_t logged = log.Lines().size();
    Step(0.1);
    EXPECT_EQ(log.Lines().size(), logged) << "an unchanged safe area is not worked out again";
    Screen::SetSafeArea({ 0, 0, 1080, 2250 });
    Frame();
    Expect(camera->rect, { 0, 0, 1, 0.96154f });
}

TEST_F(SafeAreaTest, ExtraTallPortraitFitsTheWidth)
{
    struct Case {
        int width, height;
        O interface;
        float match;
    };
    // In portrait 1080x1920 keeps the 0.5, while 1080x2160, twice as tall as wide, goes to 0. The
    // same sides in landscape keep 0.5, so the orientation counts as well as the ratio.
    for (const Case c : { Case { 1080, 1920, O::Portrait, 0.5f }, Case { 1080, 2160, O::Portrait, 0 }, Case { 2160, 1080, O::LandscapeLeft, 0.5f } }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        detector->currentOrientation = c.interface;
        GameObject* host = scene.CreateObject("Canvas");
        auto* scaler = host->AddComponent<CanvasScaler>();
        // Starts at 0.5, so a result of 0 can only come from the controller.
        scaler->SetMatchWidthOrHeight(0.5f);
        auto* tall = host->AddComponent<ExtraTallDeviceController>();
        EXPECT_FLOAT_EQ(tall->screenAspectRatio, 1.775f);
        // The controller acts within this frame, not when it is added.
        Frame();
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match);
        // Each case builds its own canvas, so the old one goes before the next size is set.
        host->Destroy();
    }
}

TEST_F(SafeAreaTest, BrightnessComesFromTheDevice)
{
    RecordingDeviceSettings device;
    device.brightness = 77;
    provided.Provide<DeviceSettings>(device);
    EXPECT_EQ(UserProfile::GetDeviceBrightness(), 77);
    // With the device withdrawn the same call must fall back to 255, so the provider is looked up
    // on each call and not remembered.
    Locator::Withdraw<DeviceSettings>(&device);
    EXPECT_EQ(UserProfile::GetDeviceBrightness(), 255) << "the desktop's answer";
}

} // namespace
} // namespace tessivo::test
