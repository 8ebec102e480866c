/*
 * Holds a progress message on screen and closes it from one routine: a few polls of the sync link,
 * then one long final wait. Each close first tests what is on top.
 */
#include "services/scene/S_FacebookSync.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "services/FacebookManager.h"
#include "shell/ButtonPair.h"

namespace tessivo {

S_FacebookSync::S_FacebookSync()
{
    ReportState([this] { return nlohmann::json { { "checks", m_checks } }; });
}

void S_FacebookSync::Start()
{
    LocalizationExtention::setText(txtMessage.Get(Owner()),
                                   LocalizationExtention::GetTextFromID("txtSyncingProgress") + " " +
                                       LocalizationExtention::GetTextFromID("txtTakeFewSeconds"));
    StartRoutine("Watch", Watch());
}

Routine S_FacebookSync::Watch()
{
    double at = 0;
    for (double check : kChecks) {
        // Check times count from the start, so each wait is a difference: none for 0, then 5 s
        // three times.
        if (check > at)
            co_await Wait::Seconds(check - at);
        at = check;
        ++m_checks;
        // A missing link counts as not finished, so the screen then stays until the limit.
        SocialSyncLink* sync = Locator::Find<SocialSyncLink>();
        if (sync && sync->SyncWaitOver()) {
            CloseIfOnTop();
            co_return;
        }
    }
    // Here at is 15, so this waits 105 s more, with no check in between.
    co_await Wait::Seconds(kLongest - at);
    CloseIfOnTop();
}

void S_FacebookSync::CloseIfOnTop()
{
    // Without the test, a screen opened over this one would be closed in its place.
    if (ButtonPair::IsOnTop("P_facebookSync"))
        ButtonPair::CloseTop();
}

const PropertyTable& S_FacebookSync::Properties()
{
    using P = PropertyOf<S_FacebookSync>;
    static const PropertyTable table { P::Path("txtMessage", &S_FacebookSync::txtMessage) };
    return table;
}

} // namespace tessivo
