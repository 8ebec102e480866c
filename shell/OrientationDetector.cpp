/*
 * Compares the window's width with its height to choose a layout, keeps the result in
 * currentOrientation and broadcasts changes. The canvas component at the end feeds it: a resize
 * starts a short wait, then asks the detector to decide. Locking and unlocking set the device's
 * rotation and do nothing under a fixed policy, on ChromeOS or while a native dialog is open. A
 * hard lock also holds back the layout decision, so a turn made meanwhile is announced only by a
 * later check after the unlock.
 */
#include "shell/OrientationDetector.h"

#include "core/DeviceSettings.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OrientationLayout.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/UserProfile.h"
#include "shell/GameplayLink.h"

namespace tessivo {

namespace {
constexpr const char* kChromeOSFeature = "org.chromium.arc.device_management";
constexpr Autorotate kPortraitsOnly { true, true, false, false };
constexpr Autorotate kNone { false, false, false, false };
constexpr Autorotate kAll {};
} // namespace

void OrientationDetector::Awake()
{
    if (OrientationDetector* first = Instance(); first && first != this && !first->IsDestroying()) {
        // A second detector leaves before it registers or adds a dump, so its m_dumpId stays 0 and
        // OnDestroy has nothing to remove.
        Owner().Destroy();
        return;
    }
    // Registered under both types, so code that only locks and unlocks can depend on the small
    // interface.
    Locator::Provide<OrientationDetector>(this);
    Locator::Provide<OrientationLock>(this);
    m_dumpId = DumpRegistry::Add("orientation", [this] { return ToString(currentOrientation); });
    // With a fixed policy the set-up ends here: isChromeOS and m_hasDevice stay false, and
    // AskDevice would read nothing.
    if (m_gameOrientation != GameOrientation::AutoRotation)
        return;
    isChromeOS = isChromeBook();
    if (isChromeOS)
        return;
    m_hasDevice = Locator::Find<DeviceSettings>() != nullptr;
    AskDevice(false);
    // Start upright, and stay so until the player has consented and a game frees the rotation.
    Screen::SetAutorotation(kPortraitsOnly);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    // Must follow the isChromeOS test, which the lock itself consults. It freezes the orientation
    // the screen reports now and replaces the portrait mask; if a native dialog is open it does
    // nothing and that mask stays.
    LockOrientation(true);
}

void OrientationDetector::OnDestroy()
{
    if (m_dumpId)
        DumpRegistry::Remove(m_dumpId);
}

void OrientationDetector::Start()
{
    // Measured once, not again on a resize. For example 2400 by 1080 is about 2.22 and extra tall,
    // while 1920 by 1080 is about 1.78 and is not.
    isExtraTallResolutionDetected = Screen::AspectRatio() > kExtraTallRatio;
}

ScreenOrientation OrientationDetector::ByShape()
{
    // The comparison is strict, so a square window counts as portrait.
    return Screen::Width() > Screen::Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void OrientationDetector::CheckOrientation()
{
    if (isChromeOS) {
        orientation = ScreenOrientation::Portrait;
        return;
    }
    // Noted even while hard-locked. With a 1280 by 720 window under a hard lock, orientation
    // becomes LandscapeLeft while currentOrientation stays Portrait, and the first check after the
    // unlock sees the difference and announces it.
    orientation = ByShape();
    if (isHardLocked || orientation == currentOrientation)
        return;
    Announce(orientation);
}

void OrientationDetector::Announce(ScreenOrientation o)
{
    // The state and the layout flag are set before anyone is told, so a handler that reads them
    // back gets the new orientation.
    currentOrientation = o;
    OrientationLayout::SetLandscape(IsLandscape(o));
    // With no listener the game screen is not told either; only the stored state and the layout
    // change.
    if (!OnOrientationChanged.HasListeners())
        return;
    // The board is re-laid before anything around it.
    if (auto* game = Locator::Find<GameplayLink>())
        game->HandleOnOrientationChanged(o);
    s_orientationChanged.Invoke(currentOrientation);
}

bool OrientationDetector::NativeDialogOpen() const
{
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->isNativePopupOpens;
}

void OrientationDetector::LockOrientation(bool doHardLock)
{
    if (NativeDialogOpen() || m_gameOrientation != GameOrientation::AutoRotation || isChromeOS)
        return;
    // A soft lock never clears a hard lock that is already set.
    if (doHardLock)
        isHardLocked = true;
    Screen::SetAutorotation(kNone);
    Screen::SetOrientation(Screen::Orientation());
}

void OrientationDetector::UnlockOrientation(bool doForceUnlock)
{
    if (NativeDialogOpen() || m_gameOrientation != GameOrientation::AutoRotation || isChromeOS)
        return;
    // Until consent is stored as 1 even a forced unlock is ignored, and the hard lock stays in
    // place.
    if (Locator::Get<Settings>().Get(setting::GDPRPopup) != 1)
        return;
    // Lifted even when the device's auto-rotation is off; a later unforced unlock can then free
    // the rotation once AskDevice reports it on.
    if (doForceUnlock)
        isHardLocked = false;
    if (IsAutoRotationActivated && !isHardLocked) {
        Screen::SetAutorotation(kAll);
        Screen::SetOrientation(ScreenOrientation::AutoRotation);
    }
}

void OrientationDetector::LockOrientationToPortrait(bool doHardLock, ScreenOrientation current)
{
    // When the layout is not LandscapeLeft and no hard lock was asked for, nothing needs turning,
    // so the present orientation is frozen. That path sets the hard lock too.
    if (currentOrientation != ScreenOrientation::LandscapeLeft && !doHardLock) {
        LockOrientation(true);
        return;
    }
    isHardLocked = true;
    Screen::SetAutorotation(kPortraitsOnly);
    currentOrientation = current;
    OrientationLayout::SetLandscape(IsLandscape(current));
    Screen::SetOrientation(ScreenOrientation::Portrait);
    s_orientationChanged.Invoke(currentOrientation);
}

bool OrientationDetector::isChromeBook() const { return Locator::Get<DeviceSettings>().HasSystemFeature(kChromeOSFeature); }

void OrientationDetector::AskDevice(bool atFocus)
{
    // Without reachable device settings the last known values stay as they were, at first rotation
    // on and "portrait".
    const DeviceSettings* device = m_hasDevice ? Locator::Find<DeviceSettings>() : nullptr;
    if (!device) {
        if (atFocus)
            Log::Error("pluginAutoRotation null focus ");
        return;
    }
    IsAutoRotationActivated = device->AutoRotationEnabled();
    DeviceDefaultOrientation = device->DefaultOrientation();
}

void OrientationDetector::OnApplicationPause(bool paused)
{
    // Losing focus and being paused often arrive together; only the first changes isPauseCalled,
    // so listeners hear one event for the pair.
    if (paused != isPauseCalled) {
        isPauseCalled = paused;
        s_pauseResume.Invoke(paused);
    }
}

void OrientationDetector::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus) {
        OnApplicationPause(true);
        return;
    }
    OnApplicationPause(false);
    if (m_gameOrientation == GameOrientation::AutoRotation && !isChromeOS)
        AskDevice(true);
    // The window may have turned while the app was away: decide now rather
    // than only noting the shape, so no layout stays on the old orientation.
    if (IsAutoRotationActivated) {
        CheckOrientation();
        UnlockOrientation(false);
    } else {
        // With rotation off the screen goes to the device's default; any text other than
        // "portrait" means landscape. CheckOrientation still respects a hard lock afterwards.
        Screen::SetOrientation(DeviceDefaultOrientation == "portrait" ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
        CheckOrientation();
    }
}

void CheckOrientation::OnEnable()
{
    m_canvas = Owner().GetComponent<Canvas>();
    if (!m_canvas) {
        Log::Warning("CheckOrientation: ", Owner().Name(), " has no canvas to follow");
        return;
    }
    m_listener = m_canvas->OnResized.Add([this] { Resized(); });
    Resized(); // the canvas has just taken its size
}

void CheckOrientation::OnDisable()
{
    if (m_canvas)
        m_canvas->OnResized.Remove(m_listener);
    m_canvas = nullptr;
}

void CheckOrientation::Resized()
{
    // Resizes at 0, 0.05 and 0.10 s lead to one check at 0.15 s; one at 0.20 s starts a new wait.
    if (Flag)
        return;
    Flag = true;
    Invoke("ChangeOrientation", kDelay, [this] { ChangeOrientation(); });
}

void CheckOrientation::ChangeOrientation()
{
    if (OrientationDetector* detector = OrientationDetector::Instance())
        detector->CheckOrientation();
    // Cleared after the check, so a canvas resize caused by the new layout during the check does
    // not schedule another one.
    Flag = false;
}

} // namespace tessivo
