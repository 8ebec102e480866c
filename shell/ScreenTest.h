#pragma once

#include "core/Event.h"
#include "engine/Component.h"

namespace tessivo {

class GameObject;

// The screen state the house video ads read: whether the game's pause is up,
// and a screen-size event they follow while they are enabled.
class ScreenTest final : public Component {
    static inline Event<> s_screenSizeChanged;

public:
    // The latest made; none once it is gone.
    static ScreenTest* Instance() { return Locator::Find<ScreenTest>(); }
    static inline Sink<> OnScreenSizeChanged { s_screenSizeChanged };

    bool GamePauseEnable = false;
    GameObject* GamePause = nullptr;
    float oldAspect = 1;
    bool isDeviceExtraTall = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
};

// Marks itself as the one before its first frame; nothing else reads it.
class AscpectRatioCalc final : public Component {
public:
    static AscpectRatioCalc* Instance() { return Locator::Find<AscpectRatioCalc>(); }

protected:
    void Awake() override { Locator::Provide<AscpectRatioCalc>(this); }
    void OnDestroy() override { Locator::Withdraw<AscpectRatioCalc>(this); }
};

} // namespace tessivo
