#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tessivo {

class GameObject;
class Text;

// The screen "ReviewRewardPopup", over the game-over screen once the store has
// prepared a review: it grants the remote "second_review_reward" (coins and
// bombs) as it opens, shows a gift that the player claims, then the reward;
// however it closes, the store's review sheet follows.
class ReviewRewardPopup final : public ScreenBase {
public:
    ReviewRewardPopup();

    static const PropertyTable& Properties();

    // What "second_review_reward" grants: the last coin and the last bomb entry.
    struct Reward {
        int coins = 0, bombs = 0;
    };
    static Reward ParseReward(const std::string& text);

    Link<GameObject> giftObj, claimButtonObj, greatButtonObj, enjoyRewardObj, freeRewardObj, rewardObj, animationObj;
    Link<Text> coinValueText, bombvalueText;
    Link<GameObject> PowerOrignal; // holds the power's picture, "imgPower"
    std::vector<std::string> PowerArray { "power_bomb" };

    void OnClaimButtonPressed() { Run("OnClaimButton"); }
    void OnGreatButtonPressed() { Run("OnGreatButton"); }

    nlohmann::json DumpState();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine ClaimAnimation();
    void Show(Link<GameObject>& part, bool shown);

    Reward m_granted;
    bool m_claimed = false;
};

} // namespace tessivo
