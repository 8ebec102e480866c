#pragma once

#include "tournament/scene/LeaderboardView.h"

namespace tessivo {

// The screens' view of the app's tournament controller: a copy of its flags,
// the slot's rows and the final ranks, and its rewards and claim. Without a
// controller there is no tournament.
class ControllerLeaderboardSource final : public LeaderboardSource {
public:
    LeaderboardView View() const override;
    LeaderboardView::Reward RewardFor(const std::string& modeName, int rank) const override;
    void ResetTournamentdata() override;
    void ClaimRewardUpdate() override;
};

} // namespace tessivo
