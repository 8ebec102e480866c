#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <optional>
#include <string>

namespace tessivo {

class Text;

// The countdown to the end of the running tournament: ticks once a second,
// publishes the time left to every countdown label and at zero closes the
// tournament. Time the app spent paused is taken off once: on the desktop the
// ticks run on behind a lost focus, so a resume takes off only what they missed.
class TournamentTimerController final : public Component {
    static inline Event<std::string> s_timerUpdate;
    static inline Event<> s_competeEnd;

public:
    static TournamentTimerController* Instance();

    double TournamentRemainingTime = 0;
    float pauseTime = 0;
    float resumeTime = 0;
    Link<Text> txtTimer; // the controller's own label, if any

    // The time left as text, on every tick.
    static inline Sink<std::string> OnTournamentTimerUpdateEvent { s_timerUpdate };
    // The countdown reached zero.
    static inline Sink<> TournamentCompeteEndText { s_competeEnd };

    // (Re)starts the ticking, the first tick at once; starting twice leaves one.
    void StartTimer();
    // The tournament was dropped: no more ticks, no close.
    void StopTimer();
    bool IsTicking() const;
    void CalculateTimer();
    void UpdateTimer();
    void OnAppPauseResumeHandle(bool paused);

    // The current language is English.
    static bool English();
    static std::string OverText();

    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    double Seconds() const;
    void PublishOver();

    Connections m_connections;
    std::optional<double> m_leftAtPause;
};

} // namespace tessivo
