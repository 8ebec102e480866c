#pragma once

#include "core/Event.h"
#include "core/Locator.h"
#include "engine/Component.h"
#include "engine/ui/Screen.h"
#include "shell/OrientationLock.h"

#include <string>

namespace tessivo {

class Canvas;

// The game's orientation policy.
enum class GameOrientation { Portrait = 1, Landscape = 2, AutoRotation = 3 };

// Decides whether the interface is laid out for portrait or landscape (only
// those two, whatever the device reports) and tells the game screen first,
// then everyone listening. Under the AutoRotation policy it also fixes and
// frees the device's rotation, hard-locked from start-up until consent and a
// forced unlock. It folds the app's focus and pause notifications into one
// pause and one resume event. The first detector made wins.
class OrientationDetector final : public Component, public OrientationLock {
    static inline Event<ScreenOrientation> s_orientationChanged; // raised here only
    static inline Event<bool> s_pauseResume;

public:
    static OrientationDetector* Instance() { return Locator::Find<OrientationDetector>(); }

    // Listeners add themselves when enabled and go when disabled.
    static inline Sink<ScreenOrientation> OnOrientationChanged { s_orientationChanged };
    static inline Sink<bool> OnAppPauseResumeHandle { s_pauseResume }; // true: gone to the background

    // A long side more than this many times the short side is extra tall.
    static constexpr float kExtraTallRatio = 1.91f;

    // The policy is a value of the detector's object, given when it is made:
    // the device's rotation is set up for it at once.
    explicit OrientationDetector(GameOrientation policy = GameOrientation::Portrait) : m_gameOrientation(policy) {}

    // The orientation the interface is laid out for.
    ScreenOrientation currentOrientation = ScreenOrientation::Portrait;
    // The last decision; differs from currentOrientation while hard-locked.
    ScreenOrientation orientation {};
    bool isHardLocked = false;
    bool IsAutoRotationActivated = true;
    std::string DeviceDefaultOrientation = "portrait";
    bool isExtraTallResolutionDetected = false;
    bool isChromeOS = false;
    bool isPauseCalled = false;

    GameOrientation gameOrientation() const { return m_gameOrientation; }
    void gameOrientation(GameOrientation policy) { m_gameOrientation = policy; }

    void CheckOrientation();
    void LockOrientation(bool doHardLock) override;
    void UnlockOrientation(bool doForceUnlock) override;
    void LockOrientationToPortrait(bool doHardLock, ScreenOrientation current);
    bool isChromeBook() const;

    float GetCanvasHeight() const { return m_canvasHeight; }
    void SetCanvasHeight(float height) { m_canvasHeight = height; }

    // The app's notifications; whichever of a pair comes first reports.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);

    static bool IsLandscape(ScreenOrientation o) { return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static ScreenOrientation ByShape();
    void AskDevice(bool atFocus);
    // Lays the interface out for o and tells the game, then the listeners, when it changed.
    void Announce(ScreenOrientation o);
    bool NativeDialogOpen() const;

    GameOrientation m_gameOrientation;
    float m_canvasHeight = 0;
    bool m_hasDevice = false; // the device's settings were reachable at start-up
    std::uint64_t m_dumpId = 0;
};

// Sits on the UI canvas and asks the detector to decide again when the canvas
// changes size: once per burst of resizes, 0.15 s after its first.
class CheckOrientation final : public Component {
public:
    static constexpr double kDelay = 0.15;
    bool Flag = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Resized();
    void ChangeOrientation();

    std::uint64_t m_listener = 0;
    Canvas* m_canvas = nullptr;
};

} // namespace tessivo
