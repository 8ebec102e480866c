/*
 * Adapts the LeaderboardController to the LeaderboardSource interface the result screens use. The
 * controller is looked up anew on every call, so the adapter keeps no state.
 */
#include "tournament/scene/ControllerLeaderboardSource.h"

#include "tournament/scene/LeaderboardController.h"

namespace tessivo {

// Rows and ranks are copied, so a view taken before ResetTournamentdata keeps its values while the
// controller's flags are cleared.
LeaderboardView ControllerLeaderboardSource::View() const
{
    LeaderboardView view;
    const LeaderboardController* board = LeaderboardController::Instance();
    // Without a controller the default view is returned.
    if (!board)
        return view;
    view.started = board->IsTournamentstart();
    view.fetched = board->IsLeaderBoardFetch();
    view.complete = board->IsTournamentComplete();
    view.ownId = board->OwnId();
    for (const LeaderboardData& row : board->leaderboardDataList())
        view.rows.push_back({ row.UniqueId, row.UserName, row.Square_BestScore, row.Hexa_BestScore, row.AvtarId });
    for (const TournamentRankDetails& rank : board->RankingList())
        view.ranking.push_back({ rank.Modename, rank.Rank });
    return view;
}

LeaderboardView::Reward ControllerLeaderboardSource::RewardFor(const std::string& modeName, int rank) const
{
    const LeaderboardController* board = LeaderboardController::Instance();
    // The pointer leads into the controller's reward table, so its values are copied out right
    // away. No reward found becomes a default Reward.
    const RewardType* reward = board ? board->RewardFor(modeName, rank) : nullptr;
    return reward ? LeaderboardView::Reward { reward->CoinValue, reward->BlockChangeCount, reward->UndoCount }
                  : LeaderboardView::Reward {};
}

void ControllerLeaderboardSource::ResetTournamentdata()
{
    if (LeaderboardController* board = LeaderboardController::Instance())
        board->ResetTournamentdata();
}

void ControllerLeaderboardSource::ClaimRewardUpdate()
{
    if (LeaderboardController* board = LeaderboardController::Instance())
        board->ClaimRewardUpdate();
}

} // namespace tessivo
