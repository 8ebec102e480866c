#pragma once

#include "ads/AdPlacement.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "gameplay/screen/GiftRewards.h"
#include "shell/ScreenBase.h"

#include <vector>

namespace tessivo {

class GameObject;

// The screen "GiftBarRewardPopup": the rewards of the remote value
// "giftbarreward_lvlcomplt" come out of a gift box and are granted at once, as
// the box opens; a rewarded video grants the coins once more. Closing it
// starts a new game on the same board.
class GiftRewardPopup final : public ScreenBase {
public:
    GiftRewardPopup();

    static const PropertyTable& Properties();

    const std::vector<GiftReward>& Rewards() const { return m_rewards; }
    int coinAmount = 0; // the coins of the last coin entry, doubled by the video

    void OnCloseButtonPressed();
    void OnAddCoinButtonPressed();
    void OnVideoDoubleButtonPressed();
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine GiftRewardAnim();
    void GiftSelection();
    void RewardGift(const GiftReward& reward, int slot);
    void OnVideoAdCompleted();
    void HandleOnOrientationChanged(bool landscape);
    GameObject* Present(int slot);
    GameObject* Resting(int slot);

    Link<GameObject> m_box, m_powers, m_middle, m_welldone, m_reward, m_videoButton, m_addCoins, m_continue;
    Link<GameObject> m_background, m_particles;
    std::vector<GiftReward> m_rewards;
    bool m_doubled = false;
};

} // namespace tessivo
