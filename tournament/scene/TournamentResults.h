#pragma once

#include "ads/AdPlacement.h"
#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "tournament/scene/LeaderboardView.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tessivo {

class GameObject;
class Text;

// What a ranked board pays, from the board's remote reward table.
struct BoardReward {
    std::string mode;
    int rank = 0;
    int coins = 0;
    int powers = 0; // rotate powers on the square board, bombs on the hexagonal one

    bool Square() const { return mode == kSquareMode; }
};
BoardReward RewardOf(const LeaderboardSource& source, const LeaderboardView::Rank& rank);

// The base of the tournament's result screens: one at a time, and a reward
// that is credited only while the stored "IsRewardAvailabe" is 1, which is
// cleared before anything is credited, so no second trigger pays again.
class TournamentResultScreen : public Component {
public:
    // Another result screen is open: this one closes at once and pays nothing.
    bool duplicate = false;
    bool credited = false;

protected:
    // False when this is a second screen of the same result.
    bool Claim();
    void Release();
    void CreditOnce(int coins, int rotate, int bomb);
    void Credit(int coins, int rotate, int bomb) const;
    void CloseDuplicate();

private:
    static inline int s_open = 0;
    bool m_counted = false;
};

// "Congratulation_Leaderboard": the one board the player ranked on, its rank
// badge, the gift box of that rank with the reward rising out of it, the reward
// credited at opening and claimed, a video for three times the reward once more,
// and a share.
class Congratulation_Leaderboard final : public TournamentResultScreen {
public:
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
    bool videoPaid = false;

    void OnCloseButtonPressed();
    void OnShareButtonPressed();
    void OnVideoDoubleButtonPressed();
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);

    nlohmann::json DumpState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine RewardAnimation();
    void ShowRows(int factor);

    Connections m_connections;
    std::uint64_t m_dumpId = 0;
    std::string m_mode;
};

// "Congratulation_MultiRankLeaderboard": both boards ranked, a panel for each
// with its badge and rewards, the sum credited at opening with a coin counter,
// the video for three times more, a share and the coin shop.
class Congratulation_MultiRankLeaderboard final : public TournamentResultScreen {
public:
    static const PropertyTable& Properties();
    static constexpr const char* kName = "Congratulation_MultiRankLeaderboard";

    std::vector<std::string> RankBadge { "lb_badge_1", "lb_badge_2", "lb_badge_3", "lb_badge_4" };
    Link<GameObject> MiddleContant, RewardWatchVideo, ShareBtn, coinContainer, close_btn, addCoin_btn;
    Link<Text> coinText;
    std::string CoinCollectSound = "coins";

    int TotalCoin = 0, TotalBlockChangeCounts = 0, TotalUndoCounts = 0;
    int curValue = 0;
    bool videoPaid = false;

    void OnCloseButtonPressed();
    void OnShareButtonPressed();
    void OnVideoDoubleButtonPressed();
    void OnAddCoinButtonPressed();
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

    Connections m_connections;
    std::uint64_t m_dumpId = 0;
    std::vector<BoardReward> m_boards;
};

// "LeaderBoardTournamentOver": the tournament ended without a top-ten place
// on either board (closing it on the player's side), or the prompt to compete.
class LeaderBoardTournamentOver final : public TournamentResultScreen {
public:
    static const PropertyTable& Properties();
    static constexpr const char* kName = "LeaderBoardTournamentOver";

    Link<Text> txt_title, txt_Descp;
    Link<GameObject> btnClaim, btnOK, btnClose;

    void OnCloseButtonPressed();
    void OnClaimButtonPressed();
    nlohmann::json DumpState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
    bool m_overFace = false;
};

// "LeagueInfoPopup": a page about the tournament leagues, its list switched on
// a second after it opens.
class LeagueInfoPopup final : public Component {
public:
    static const PropertyTable& Properties();
    Link<GameObject> scrollRect, closeButton;
    void OnCloseButtonPressed();

protected:
    void OnEnable() override;
    void OnDisable() override { m_connections.Clear(); }
    void Start() override;

private:
    Connections m_connections;
};

} // namespace tessivo
