#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Scene.h"

#include <chrono>
#include <string>

namespace tessivo {

class Text;

// The seasonal sale's countdown: ticks once a second from the sale's start,
// tells its texts the time left, and ends the sale when it runs out or the
// window's end has passed. Time spent in the background is taken off on return.
class SingleDaySale_TimerController final : public Component {
    static inline Event<const std::string&> s_update;

public:
    static SingleDaySale_TimerController* Instance() { return Locator::Find<SingleDaySale_TimerController>(); }
    static inline Sink<const std::string&> OfferTimerUpdateEvent { s_update };

    double OfferRemainingTime = 0;
    float pauseTime = 0, resumeTime = 0;
    bool isPauseCalled = false;

    void StartTimer();
    void CalculateTimer();
    // "HH:MM:SS" up to 47:59:59, then the "txtDays" text with the whole days.
    static std::string ConvertSectoDay(double seconds);
    // Pause (true) and resume (false) without the once-per-pair guard; nothing calls it.
    void CallFromPause(bool paused);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPauseResume(bool paused);
    float WholeSecondsSinceStart() const;
    Connections m_connections;
    std::chrono::system_clock::time_point m_started;
    int m_ticksSincePause = 0;
};

// A text that shows the sale's countdown.
class SingleDaySaleTimer final : public Component {
public:
    Link<Text> text;
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connections m_connections;
};

} // namespace tessivo
