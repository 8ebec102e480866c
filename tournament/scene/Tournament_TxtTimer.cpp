/*
 * Shows the tournament countdown in a text, either the linked one or the Text on the same object.
 * It fills the label itself when enabled and from then on takes each text the timer controller
 * publishes, until it is disabled.
 */
#include "tournament/scene/Tournament_TxtTimer.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "tournament/TournamentRules.h"
#include "tournament/scene/LeaderboardController.h"
#include "tournament/scene/TournamentTimerController.h"

namespace tessivo {

Text* Tournament_TxtTimer::Label()
{
    if (Text* label = txtTimer.Get(Owner()))
        return label;
    return Owner().GetComponent<Text>();
}

void Tournament_TxtTimer::OnEnable()
{
    m_connections.Add(TournamentTimerController::OnTournamentTimerUpdateEvent, [this](const std::string& text) { OnTournamentTimerUpdateEvent(text); });
    TournamentTimerController* timer = TournamentTimerController::Instance();
    // The next tick can be up to a second away, so the label is filled now; without a controller
    // it shows the form for 0 seconds.
    OnTournamentTimerUpdateEvent(TournamentRules::FormatCountdown(timer ? timer->TournamentRemainingTime : 0, TournamentRules::CountdownForm::Label,
                                                                  TournamentTimerController::English()));
}

void Tournament_TxtTimer::OnDisable() { m_connections.Clear(); }

void Tournament_TxtTimer::OnTournamentTimerUpdateEvent(const std::string& text)
{
    Text* label = Label();
    if (!label)
        return;
    LeaderboardController* board = LeaderboardController::Instance();
    label->SetText(board && board->IsTournamentComplete() ? TournamentTimerController::OverText() : text);
}

const PropertyTable& Tournament_TxtTimer::Properties()
{
    using P = PropertyOf<Tournament_TxtTimer>;
    static const PropertyTable table { P::Path("txtTimer", &Tournament_TxtTimer::txtTimer) };
    return table;
}

} // namespace tessivo
