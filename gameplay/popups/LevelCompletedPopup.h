#pragma once

#include "ads/AdPlacement.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "shell/ScreenBase.h"
#include "shell/links/GameOverLink.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tessivo {

class Gameplay;
class GameObject;
class Text;

// The game-over screen "LevelCompletedPopup": the game's score and the best on
// its board (a new best saved and sent to the cloud row), and the ways on: a
// continue of the same game by video or for coins while the game has
// continues left, a new game on the same board, a new game on the other board
// (the hexagonal one only once unlocked), home, and the share, rating and
// shop buttons. An interstitial may show
// between this screen and the next game or the home screen.
class LevelCompletedPopup final : public ScreenBase, public GameOverLink {
public:
    LevelCompletedPopup();

    static LevelCompletedPopup* Instance();
    static const PropertyTable& Properties();

    // The template's parts.
    Link<GameObject> MainContent, RewardsParent, MiddleContainer, ScoreContainer, RewardContiner;
    Link<Text> txt_ScoreValue, text_BestScore, txt_GoodJob, txt_ContinueCoins, txt_Coins;
    Link<GameObject> btn_PlayContinue_video, btn_PlayContinue_coin, btn_Retry_ghost, btn_Retry_ghost_only, btn_OnlyRetry,
        btn_HexaMode_ghost, btn_ClassicMode_Ghost, btnLeaderboard, btn_2xReward_video, btn_RetryInReward,
        btn_ContinueInReward, btn_Home, btn_AddCoin, btn_Share, btn_Rateus, btn_CustomizeShop, btn_SpotShop;
    std::string LvlCmpltdSound = "game_over";
    int bombRewardCount = 0; // the doubled reward's powers
    int rotateRewardCount = 0;

    // The screen's state for this game over.
    bool isRescueAvailable = true;    // a continue is offered
    bool displayAdForClassic = true;  // an interstitial may show when it closes
    bool VideoWatched = false;        // a rewarded video completed while it was open
    bool AdsShowFromNext = false;     // the new-game path has asked the pacing already
    bool isContinued = false;         // the continue was granted: nothing more pays for it

    // Tap handlers; each does its work half a second later.
    void OnNextLevelButtonPressed();
    void OnHexaModeButtonPressed();
    void OnClassicModeBurronPressed();
    void OnBackButtonPressed() { Run("OnBackButton"); }
    void OnAddCoinButtonPressed() { Run("OnAddCoinButton"); }
    void OnPlayContinueButtonPressed() { Run("OnPlayContinueButton"); }
    void OnContinueWithCoinPressed() { Run("OnContinueWithCoin"); }
    void OnGet2XRewardsButtonPressed();
    void OnLeaderBoardButtonPressed() { Run("OnLeaderBoardButton"); }
    void OnShareButtonPressed() { Run("OnShareButton"); }
    void OnRateusBtnPressed() { Run("OnRateusBtn"); }
    void OnCustomizeShopButtonPressed() { Run("OnCustomizeShop"); }
    void OnSpotShopButtonPressed() { Run("OnSpotShopButton"); }

    // The delayed halves.
    void OnNextLevelButton() override;
    void OnBackButton();
    void OnAddCoinButton();
    void OnPlayContinueButton();
    void OnContinueWithCoin();
    void onDoubleRewardBtn();
    void OpenManuallyLeaderboard();
    void OnShareButton();
    void OnRateusBtn();
    void OnReviewCalled();
    void OnCustomizeShop();
    void OnSpotShopButton();

    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    void AdMobAds_OnAdVideoFailed(AdPlacement placement) {}

    nlohmann::json DumpState() const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowButtons();
    void ShowBestScore(Gameplay& game, int score);
    bool ContinueOffered() const;
    // Joined, its leaderboard fetched, not over and time left.
    static bool TournamentOpen();
    // After the game: the leaderboard at once over the new game, or on the menu once it is back.
    void OpenLeaderboard();
    bool VideoContinue() const;
    bool GrantContinue();
    void NewGamePressed(const std::function<void()>& beforeNewGame);
    void InterstitialDisplay();
    void ShowCoins();
    Routine Intro();
    // The store asked for a review once enough games are played.
    void RequestForNativeReviewInLevelComplete();
    // A review the store has prepared: its reward popup, shortly after opening.
    Routine ReviewReward();
    Routine NewGameRoutine();

    bool m_newBest = false;
};

} // namespace tessivo
