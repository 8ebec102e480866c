#pragma once

#include "ads/AdPlacement.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "profile/Achievements.h"
#include "shell/ScreenBase.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class Image;
class RectTransform;
class Text;

// The screen "DailyRewardPopup": face-down cards, one of which the player
// turns for today's reward, drawn from 1 to 100 on the game's random source.
// The pick collects the day before it pays, so a reward is never both paid and
// still open; a coin reward can be doubled by one rewarded video.
class DailyRewardPopup final : public ScreenBase {
public:
    static constexpr const char* ScreenName = "DailyRewardPopup";
    static constexpr AdPlacement Placement = AdPlacement::DailyRewardsPopup;

    DailyRewardPopup();

    std::optional<RewardData> rewardData; // drawn at the pick, kept while the popup is open

    void onCardSelected(GameObject& card);
    void onDoubleRewardBtnPressed() { Run("onDoubleRewardBtn"); }
    void onOkBtnPressed() { Run("onOkBtn"); }
    void onCloseBtnPressed() { Run("onCloseBtn"); }
    // Pays a reward, once more when doubled (the text then shows twice the value).
    void GrantReward(const RewardData& reward, bool doubled);

    nlohmann::json DumpState();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Pick(GameObject& card);
    void OnAdVideoCompleted(AdPlacement placement);
    Routine CoinFly(float delay);
    void PlayClip(const std::string& clip);
    void ShowBalance();

    std::vector<Link<GameObject>> cards;
    Link<GameObject> cardAnimObj, cardAnimBlackBg, doubleRewardBtn, nothanks_text, okBtn, closeBtn;
    Link<Image> RewardImg;
    Link<Text> rewadTxt;
    std::array<std::string, 4> reward_sprites { "icon_coin", "", "power_rotate", "power_bomb" };
    Link<RectTransform> coinImg, AnimTarget, revealSpot;
    Link<Text> coinsText; // the balance the coins fly to
    std::string cardFlipSound = "card_flip", CoinCollectSound = "coins";

    bool m_picked = false; // one card per opening
    bool m_videoAsked = false;
    int m_draw = 0;
    int m_coinsFlown = 0;
};

} // namespace tessivo
