#pragma once

#include "ads/AdPlacement.h"
#include "core/Handle.h"
#include "engine/Link.h"
#include "engine/Routine.h"
#include "tournament/scene/TournamentResultScreen.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tessivo {

class Text;

// "Congratulation_MultiRankLeaderboard": both boards ranked, a panel for each
// with its badge and rewards, the sum credited at opening with a coin counter,
// the video for three times more, a share and the coin shop.
class Congratulation_MultiRankLeaderboard final : public TournamentResultScreen {
public:
    Congratulation_MultiRankLeaderboard();

    static const PropertyTable& Properties();
    static constexpr const char* kName = "Congratulation_MultiRankLeaderboard";

    std::vector<std::string> RankBadge { "lb_badge_1", "lb_badge_2", "lb_badge_3", "lb_badge_4" };
    Link<GameObject> MiddleContant, RewardWatchVideo, ShareBtn, coinContainer, close_btn, addCoin_btn;
    Link<Text> coinText;
    std::string CoinCollectSound = "coins";

    int TotalCoin = 0, TotalBlockChangeCounts = 0, TotalUndoCounts = 0;
    int curValue = 0;

    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnShareButtonPressed() { Run("OnShareButton"); }
    void OnVideoDoubleButtonPressed() { Run("OnVideoDoubleButton"); }
    void OnAddCoinButtonPressed() { Run("OnAddCoinButton"); }
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);

    nlohmann::json DumpState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Intro();
    Routine IncrementCoinEffect(float pause);
    Routine CoinCollectingAnimation(Ref<GameObject> from, float delay);
    void AddReward(bool isDouble);
    void ShowRows(int factor);

    std::vector<BoardReward> m_boards;
};

} // namespace tessivo
