/*
 * Ties the component classes of the leaderboard and the tournament's result screens to the names
 * they are looked up by. Each name is spelled like its class, and a rename on one side alone
 * breaks the lookup. The function keeps no state of its own; it has to run before anything asks
 * the registry for one of these names.
 */
#include "tournament/scene/LeaderboardScene.h"

#include "engine/ComponentRegistry.h"
#include "tournament/scene/Congratulation_Leaderboard.h"
#include "tournament/scene/Congratulation_MultiRankLeaderboard.h"
#include "tournament/scene/LeaderBoardTournamentOver.h"
#include "tournament/scene/LeaderboardPopup.h"
#include "tournament/scene/Leaderboard_PlayerContent.h"
#include "tournament/scene/LeagueInfoPopup.h"
#include "tournament/scene/MarkupText.h"
#include "tournament/scene/SetCurrentRank.h"

namespace tessivo {

void RegisterLeaderboardComponents()
{
    ComponentRegistry::Register<LeaderboardPopup>("LeaderboardPopup");
    ComponentRegistry::Register<Leaderboard_PlayerContent>("Leaderboard_PlayerContent");
    ComponentRegistry::Register<MarkupText>("MarkupText");
    ComponentRegistry::Register<SetCurrentRank>("SetCurrentRank");
    ComponentRegistry::Register<Congratulation_Leaderboard>("Congratulation_Leaderboard");
    ComponentRegistry::Register<Congratulation_MultiRankLeaderboard>("Congratulation_MultiRankLeaderboard");
    ComponentRegistry::Register<LeaderBoardTournamentOver>("LeaderBoardTournamentOver");
    ComponentRegistry::Register<LeagueInfoPopup>("LeagueInfoPopup");
}

} // namespace tessivo
