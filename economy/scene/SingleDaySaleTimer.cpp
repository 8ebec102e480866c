/*
 * Counts the seasonal sale down and keeps its labels current. Once StartTimer has run, each tick
 * lowers OfferRemainingTime and publishes it as text through s_update, to which enabled labels are
 * connected. The tick that finds the time used up stops the sale and destroys the timer's object.
 * A pause and the return from it are measured on the system clock, and the seconds without a tick
 * are subtracted.
 */
#include "economy/scene/SingleDaySaleTimer.h"

#include "economy/scene/SingleDaySaleController.h"
#include "engine/Clock.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "profile/EnUsFormat.h"
#include "shell/OrientationDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessivo {

void SingleDaySale_TimerController::Awake()
{
    ProvideOnce<SingleDaySale_TimerController>();
    // Pause and resume times are counted from here, which keeps the numbers small enough for a
    // float to hold whole seconds.
    m_started = SaleNow();
}

void SingleDaySale_TimerController::OnEnable()
{
    m_connections.Add(OrientationDetector::OnAppPauseResumeHandle, [this](bool paused) { OnPauseResume(paused); });
}

void SingleDaySale_TimerController::OnDisable() { m_connections.Clear(); }

void SingleDaySale_TimerController::StartTimer()
{
    // Cancelling first keeps a second call from running two tickers, which would count double.
    // OfferRemainingTime must be set before the first tick: from its default of 0 that tick would
    // end the sale at once.
    CancelInvoke("CalculateTimer");
    InvokeRepeating("CalculateTimer", 0, 1, [this] { CalculateTimer(); });
}

void SingleDaySale_TimerController::CalculateTimer()
{
    OfferRemainingTime -= 1;
    ++m_ticksSincePause;
    s_update.Invoke(ConvertSectoDay(OfferRemainingTime));
    SingleDaySaleController* sale = SingleDaySaleController::Instance();
    // The sale ends on whichever comes first, the counter reaching 0 or the clock passing the
    // window's end. Without a controller only the counter decides.
    if (OfferRemainingTime > 0 && !(sale && SaleNow() > sale->OfferEndDateSale))
        return;
    if (sale)
        sale->StopSingleDaySale();
    OfferRemainingTime = 0;
    CancelInvoke("CalculateTimer");
    Owner().Destroy();
}

std::string SingleDaySale_TimerController::ConvertSectoDay(double n)
{
    const long long s = static_cast<long long>(n);
    // 172799 is 47:59:59, so 172800 is the first value shown as days, here 2. Part days are
    // dropped: 200000 also gives 2.
    if (s > 172799) {
        const std::string days = EnUsFormat::Integer(s / 86400);
        if (LocaleManager* texts = LocaleManager::Instance())
            return texts->GetFormattedTextFromID("txtDays", TextFormation("###", days));
        return days;
    }
    // Hours are not wrapped at 24: 90061 seconds become "25:01:01".
    const long long whole = static_cast<long long>(std::fmod(n, 3600.0)) / 60, secs = static_cast<long long>(std::fmod(n, 60.0));
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, whole, secs);
    return text;
}

// On the device's clock: the frame loop's own time does not move while the app is away.
float SingleDaySale_TimerController::WholeSecondsSinceStart() const
{
    return std::floor(static_cast<float>(std::chrono::duration<double>(SaleNow() - m_started).count()));
}

void SingleDaySale_TimerController::OnPauseResume(bool paused)
{
    // The detector reports each pause and each return once, whichever of the pair came first.
    if (paused == isPauseCalled)
        return;
    CallFromPause(paused);
    isPauseCalled = paused;
}

void SingleDaySale_TimerController::CallFromPause(bool paused)
{
    // Pausing only notes the time and restarts the tick count; the subtraction waits for the
    // return.
    if (paused) {
        pauseTime = WholeSecondsSinceStart();
        m_ticksSincePause = 0;
        return;
    }
    resumeTime = WholeSecondsSinceStart();
    // Where the loop kept running in the background (a desktop window without focus) the ticks
    // already counted those seconds; only the ones they missed are taken off.
    OfferRemainingTime -= std::max(0.0, static_cast<double>(resumeTime - pauseTime) - m_ticksSincePause);
}

const PropertyTable& SingleDaySaleTimer::Properties()
{
    using P = PropertyOf<SingleDaySaleTimer>;
    static const PropertyTable table { P::Path("text", &SingleDaySaleTimer::text) };
    return table;
}

void SingleDaySaleTimer::OnEnable()
{
    // The linked text wins; without one, a Text on the same object is used.
    Text* label = text.Get(Owner());
    if (!label)
        label = Owner().GetComponent<Text>();
    if (!label)
        return;
    m_connections.Add(SingleDaySale_TimerController::OfferTimerUpdateEvent, [label](const std::string& left) { label->SetText(left); });
    const SingleDaySale_TimerController* timer = SingleDaySale_TimerController::Instance();
    // Shows the time at once instead of waiting for the next tick; with no timer the label reads
    // "00:00:00".
    const double left = timer ? timer->OfferRemainingTime : 0;
    label->SetText(SingleDaySale_TimerController::ConvertSectoDay(left));
}

// The connection holds a plain pointer to the label, so it must not outlive the enabled state.
void SingleDaySaleTimer::OnDisable() { m_connections.Clear(); }

} // namespace tessivo
