#pragma once

#include "ads/AdPlacement.h"
#include "engine/Link.h"
#include "engine/Routine.h"
#include "tournament/scene/TournamentResultScreen.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tessivo {

class Text;

// "Congratulation_Leaderboard": the one board the player ranked on, its rank
// badge, the gift box of that rank with the reward rising out of it, the reward
// credited at opening and claimed, a video for three times the reward once more,
// and a share.
class Congratulation_Leaderboard final : public TournamentResultScreen {
public:
    Congratulation_Leaderboard();

    static const PropertyTable& Properties();
    static constexpr const char* kName = "Congratulation_Leaderboard";

    std::vector<std::string> BadgeArray { "lb_badge_1", "lb_badge_2", "lb_badge_3", "lb_badge_4" };
    std::vector<std::string> ModeSymbol { "mode_classic", "mode_hexa" };
    std::vector<std::string> giftBox_Bottom { "lb_giftbox_bottom_1", "lb_giftbox_bottom_2", "lb_giftbox_bottom_3", "lb_giftbox_bottom_4" };
    std::vector<std::string> giftBox_Top { "lb_giftbox_cap_1", "lb_giftbox_cap_2", "lb_giftbox_cap_3", "lb_giftbox_cap_4" };
    Link<Text> ModeName;
    Link<GameObject> ModeImage, RankBadge, middle_RewardContainer, giftParent, BadgeObject, Congratulation, WellDone,
        raysObject, modeTypeParent, share_btn, freeCoin_btn, close_btn;
    std::vector<Link<GameObject>> PowerInGift, OrignalPowers; // coin, block change, undo

    int TotalCoin = 0, TotalBlockChange = 0, TotalUndoCounts = 0;
    int currentRank = 0;

    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnShareButtonPressed() { Run("OnShareButton"); }
    void OnVideoDoubleButtonPressed() { Run("OnVideoDoubleButton"); }
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);

    nlohmann::json DumpState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine RewardAnimation();
    void ShowRows(int factor);

    std::string m_mode;
};

} // namespace tessivo
