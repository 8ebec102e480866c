#pragma once

#include "ads/AdPlacement.h"
#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// The popup "AchievementCollectVideo": shows the reward of the tier just
// collected arrive as coins flying to the balance, and offers a rewarded video
// that adds twice the reward on top. The reward itself was credited with the
// collect; the video's extra is credited when the video reports it completed.
// Without a video service (the desktop) the offer is not shown.
class AchievementCollectVideo final : public ScreenBase {
public:
    static constexpr const char* ScreenName = "AchievementCollectVideo";

    AchievementCollectVideo();

    int rewardValue = 5; // set by the opener right after the popup is spawned
    bool isFromWatchAd = false;
    int coinRemain = 0;
    std::string CoinCollectSound = "coins";

    void OnDoubleVideoButtonPressed() { Run("OnVideoButton"); }
    void OnVideoButton();
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    void AdMobAds_OnAdVideoFailed(AdPlacement placement);
    void OnVideoAdCompleted();
    void OnAddCoinButtonPressed() { Run("OnAddCoinButton"); }
    void OnBackBtnPressed() { Run("onOkBtn"); }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Opening();
    Routine CoinGrant(int amount);
    Routine CoinFlight();
    Routine Counter();
    void ShowAmount(int amount);
    void ShowButtons(bool offer);
    int ShownBalance();

    Link<Text> m_CoinVal;
    Link<Text> m_CoinSign;
    Link<Text> m_TitleText;
    Link<GameObject> m_WatchVideoBtn;
    Link<GameObject> m_GreatVideoBtn;
    Link<GameObject> m_NoThanksVideoBtn;
    Link<GameObject> m_glowPar;
    Link<RectTransform> m_coinAnim;
    Link<RectTransform> m_targetObj;
    Link<Text> m_coinText; // the balance beside the coin counter
    Tween m_pulse;
};

} // namespace tessivo
