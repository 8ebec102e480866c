#include "tournament/scene/LeaderboardScene.h"

#include "engine/ComponentRegistry.h"
#include "tournament/scene/LeaderboardPopup.h"
#include "tournament/scene/Leaderboard_PlayerContent.h"
#include "tournament/scene/MarkupText.h"
#include "tournament/scene/SetCurrentRank.h"

namespace tessivo {

void RegisterLeaderboardComponents()
{
    ComponentRegistry::Register<LeaderboardPopup>("LeaderboardPopup");
    ComponentRegistry::Register<Leaderboard_PlayerContent>("Leaderboard_PlayerContent");
    ComponentRegistry::Register<MarkupText>("MarkupText");
    ComponentRegistry::Register<SetCurrentRank>("SetCurrentRank");
}

} // namespace tessivo
