/*
 * Counts the remaining seconds down with a repeating invoke and sends each new value out as text
 * through a static event. StartTimer arms the invoke, CalculateTimer takes a second off and
 * UpdateTimer formats and publishes the result. At zero the invoke is cancelled, the leaderboard
 * controller is told to close the tournament and the over text goes out. Pause and resume correct
 * the same TournamentRemainingTime that the ticks work on.
 */
#include "tournament/scene/TournamentTimerController.h"

#include "core/Locator.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "services/IpAddressManager.h"
#include "shell/OrientationDetector.h"
#include "tournament/scene/LeaderboardController.h"
#include "tournament/TournamentRules.h"

#include <algorithm>
#include <cmath>

namespace tessivo {

namespace {
constexpr const char* kTick = "CalculateTimer";
using Form = TournamentRules::CountdownForm;
} // namespace

TournamentTimerController* TournamentTimerController::Instance() { return Locator::Find<TournamentTimerController>(); }

bool TournamentTimerController::English()
{
    LocaleManager* locale = LocaleManager::Instance();
    return locale && locale->currentLocale.languageLocale == "EN";
}

std::string TournamentTimerController::OverText()
{
    LocaleManager* locale = LocaleManager::Instance();
    return locale ? locale->GetTextFromID("txtTournamentOver") : std::string("Tournament over");
}

void TournamentTimerController::Awake()
{
    // A second controller does not get the locator slot and destroys its own object, so Instance
    // keeps giving the first.
    if (!Locator::ProvideFirst<TournamentTimerController>(this))
        Owner().Destroy();
}

void TournamentTimerController::OnEnable()
{
    m_connections.Add(OrientationDetector::OnAppPauseResumeHandle, [this](bool paused) { OnAppPauseResumeHandle(paused); });
}

void TournamentTimerController::OnDisable() { m_connections.Clear(); }

void TournamentTimerController::OnDestroy() { Locator::Withdraw<TournamentTimerController>(this); }

void TournamentTimerController::StartTimer()
{
    CancelInvoke(kTick);
    InvokeRepeating(kTick, 1, 1, [this] { CalculateTimer(); });
    // This immediate tick already takes a second off: a remaining time of 60 is first shown as 59.
    CalculateTimer();
}

void TournamentTimerController::StopTimer() { CancelInvoke(kTick); }

bool TournamentTimerController::IsTicking() const { return IsInvoking(kTick); }

void TournamentTimerController::CalculateTimer()
{
    TournamentRemainingTime -= 1;
    UpdateTimer();
    if (TournamentRemainingTime > 0)
        return;
    CancelInvoke(kTick);
    if (LeaderboardController* board = LeaderboardController::Instance())
        board->TournamentClose();
    TournamentRemainingTime = 0;
    // UpdateTimer has published the over text too, but followed it with the formatted zero.
    // Publishing again makes the over text the last one the labels receive; s_competeEnd therefore
    // fires twice on this tick.
    PublishOver();
}

void TournamentTimerController::PublishOver()
{
    if (s_timerUpdate.HasListeners())
        s_timerUpdate.Invoke(OverText());
    if (s_competeEnd.HasListeners())
        s_competeEnd.Invoke();
}

void TournamentTimerController::UpdateTimer()
{
    if (TournamentRemainingTime <= 0) {
        TournamentRemainingTime = 0;
        PublishOver();
    }
    if (s_timerUpdate.HasListeners())
        s_timerUpdate.Invoke(TournamentRules::FormatCountdown(TournamentRemainingTime, Form::Event, English()));
    if (Text* label = txtTimer.Get(Owner()))
        label->SetText(TournamentRules::FormatCountdown(TournamentRemainingTime, Form::ControllerLabel, English()));
}

double TournamentTimerController::Seconds() const
{
    // The app clock counts time in the background exactly once; game time may not.
    if (IpAddressManager* clock = IpAddressManager::Instance(); clock && clock->startedAt())
        return std::chrono::duration<double>(clock->newServerTime() - clock->startTime()).count();
    return Time().RealtimeSinceStartup();
}

void TournamentTimerController::OnAppPauseResumeHandle(bool paused)
{
    const double now = std::floor(Seconds());
    if (paused) {
        pauseTime = static_cast<float>(now);
        m_leftAtPause = TournamentRemainingTime;
        return;
    }
    resumeTime = static_cast<float>(now);
    if (!m_leftAtPause)
        return;
    // Only what the ticks did not take off while away.
    const double due = *m_leftAtPause - (now - pauseTime);
    m_leftAtPause.reset();
    // With 100 s left at a pause at 50 and a resume at 80, due is 70. Frozen ticks left 100 and
    // give 70, while ticks that ran on to 69 keep 69, so no second is taken off twice. A negative
    // value is set to zero by the next tick, which closes the tournament.
    TournamentRemainingTime = std::min(TournamentRemainingTime, due);
}

const PropertyTable& TournamentTimerController::Properties()
{
    using P = PropertyOf<TournamentTimerController>;
    static const PropertyTable table { P::Path("txtTimer", &TournamentTimerController::txtTimer) };
    return table;
}

} // namespace tessivo
