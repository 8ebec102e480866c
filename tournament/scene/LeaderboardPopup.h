#pragma once

#include "ads/AdPlacement.h"
#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "engine/ui/Screen.h"
#include "shell/ScreenBase.h"
#include "tournament/scene/LeaderboardTable.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class GameObject;
class RectTransform;
class ScrollRect;
class Text;

// The screen "LeaderboardPopup": the player's tournament slot, one tab per
// board, at most 100 rows by best score with competition ranks, medals for the
// first three, gift markers for the rewarded places, the player's own row lit
// and pinned at the bottom while it is out of view. Opened after a game on the
// board just played, a panel gives the game's score, the tournament best and
// coins for a video. When the player's place on a tab changed since that tab
// last showed, the own row travels from the old place to the new one.
class LeaderboardPopup final : public ScreenBase {
public:
    LeaderboardPopup();

    static const PropertyTable& Properties();
    static LeaderboardPopup* Instance();

    // Raised with true when the best-score panel is filled; rank texts listen.
    static inline Event<bool> s_scoreUpdate;
    static inline Sink<bool> OnScoreUpdateEvent { s_scoreUpdate };

    static constexpr const char* kName = "LeaderboardPopup";

    // State
    int tabNo = 0;
    bool isFromLvlComplt = false;
    bool isBestScoreContent = false;
    bool isDataFilled = false;
    bool initialDataLoaded = false;
    std::vector<LeaderboardView::Row> currentLeaderboardData;
    int UserNewRank = 1;
    int UserOldRank = 1;
    int watchVideoCoins = 100;
    float effectTime = 0.25f;
    bool isComplete = false;
    int rankDiff = 0;

    // The template's parts.
    Link<GameObject> PlayerContainer, UserContainer, Content, DragContent, scrollRectParent, MiddlePanel, Loading,
        ConnectionError, UpperContainer, BottomPanel, OutsidePlayercontent, buttonPanel, BestScorePanel, watchVideoButton,
        UserDummyContent, avatar, avatarPlayer, avatarOutSidePlayer;
    Link<Text> Score, BestScore, txtGetCoin;
    std::vector<Link<GameObject>> portraitTabs, landscapeTabs;
    std::vector<Link<GameObject>> tabButtons; // the tab presses, both layouts: tab = index % 2

    std::vector<std::string> imgRankBadges { "lb_badge_1", "lb_badge_2", "lb_badge_3" };
    std::vector<std::string> imgRankBGImages { "lb_badge_bg_1", "lb_badge_bg_2", "lb_badge_bg_3" };
    std::vector<std::string> imgAvatarBGImages { "lb_avatar_frame_1", "lb_avatar_frame_2", "lb_avatar_frame_3" };
    std::vector<std::string> imgScoreBGImages { "lb_score_bg_0", "lb_score_bg_1", "lb_score_bg_2", "lb_score_bg_3", "lb_score_bg_4" };
    std::vector<Color> text_UserNameColors { Color::Rgba8(255, 226, 122), Color::Rgba8(238, 241, 255), Color::Rgba8(244, 185, 138),
                                            Color::Rgba8(201, 206, 240), Color::Rgba8(255, 255, 255) };
    std::string IntroSond = "leaderboard_intro", FirstRankSound = "rank_first", OtherRank = "rank_other", RankChange = "rank_tick";

    // Buttons: each first half blocks input, plays its sound and calls the second half later.
    void OnHeaderModeTapped(int currentTab);
    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnContinueButtonPressed() { Run("OnContinueButton"); }
    void OnEditProfileButtonPressed() { Run("OnEditProfileButton"); }
    void OnWatchVideoButtonPressed() { Run("OnWatchVideo"); }
    void HeaderModeTapped();
    void OnCloseButton();
    void OnContinueButton();
    void OnEditProfileButton();
    void OnWatchVideo();

    void LoadTournamentData();
    void CheckForBottomPanel();
    void SetTabMode();
    void HandleOnOrientationChanged(ScreenOrientation orientation);
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    // Restyles a row for a rank, with the landing's flash and sound when asked.
    void SetDesignAsPerRank(GameObject& row, int rank, bool withEffect);

    // Where the rank-change sequence stands, for the dump and tests.
    std::string SequencePhase() const { return m_phase; }
    nlohmann::json DumpState() const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Routine Opening();
    void CheckForBestScoreContent();
    void LoadLeaderboardData();
    void DeleteAllContent();
    void FillRow(GameObject& row, const LeaderboardTable::Entry& entry, bool own);
    void FillPinnedCopy(const LeaderboardTable::Entry& entry);
    void setProfilePicture();
    void RestartLoading();
    void ShowList(bool shown);
    bool Portrait() const;
    float ViewportHeight() const;
    std::string OwnId() const;
    int StoredBest(int tab) const;
    void OnScreenChangedEvent(bool opened, const std::string& name);
    void OnAppPauseResumeHandle(bool paused);
    void ScheduleFill(double delay);

    // The rank-change sequence.
    void StartRankChange();
    Routine AdjustScrollPositionFirstTimeLeague(int newRank, int previousRank);
    Routine WaittingForLeaderBoardAnimation(int previousRank, int newRank);
    Routine OnAnimationComplete();
    void TravelUpdate();
    void LandingStep();
    void EndSequence();

    struct Move {
        float halfHeight = 0;
        Vec2 target {};
        float contentHeight = 0;
        float contentX = 0;
        double duration = 0;
        Vec2 lastTick {};
        bool landed = false;
        Ref<GameObject> carrier;
    };
    std::optional<Move> m_move;

    std::string m_phase = "idle";
    bool m_videoPending = false;
    bool m_videoPaid = false;
    std::optional<LeaderboardTable::Entry> m_ownEntry; // of the last build, the whole slot counted
    int m_builtRows = 0;
    // The last landing's flash and sound.
    std::pair<std::string, std::string> m_lastLanding;
};

} // namespace tessivo
