/*
 * Grants the review reward as the screen opens and then plays out its claiming as a show. OnEnable
 * parses the remote text, credits the profile and fills in the reward row while that row is still
 * hidden; the claim button starts a routine that swaps the gift for the row. Since the credit does
 * not wait for the claim, the routine must not grant anything itself. Closing the screen launches
 * the review flow.
 */
#include "gameplay/popups/ReviewRewardPopup.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/screen/GiftRewards.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/ButtonPair.h"
#include "shell/NativeReview_Manager.h"

namespace tessivo {

const PropertyTable& ReviewRewardPopup::Properties()
{
    using P = PropertyOf<ReviewRewardPopup>;
    using R = ReviewRewardPopup;
    static const PropertyTable table {
        P::Path("giftObj", &R::giftObj),           P::Path("claimButtonObj", &R::claimButtonObj),
        P::Path("greatButtonObj", &R::greatButtonObj), P::Path("enjoyRewardObj", &R::enjoyRewardObj),
        P::Path("freeRewardObj", &R::freeRewardObj), P::Path("rewardObj", &R::rewardObj),
        P::Path("animationObj", &R::animationObj), P::Path("coinValueText", &R::coinValueText),
        P::Path("bombvalueText", &R::bombvalueText), P::Path("PowerOrignal", &R::PowerOrignal),
    };
    return table;
}

ReviewRewardPopup::ReviewRewardPopup()
{
    // Claiming moves the picture on and no more; the coins and bombs were credited in OnEnable.
    Action("OnClaimButton", [this] { StartRoutine("ClaimAnimation", ClaimAnimation()); });
    Action("OnGreatButton", [] { ButtonPair::CloseTop(); });
    ReportState([this] { return DumpState(); });
}

// Other kinds (the rotate power too) grant nothing here.
ReviewRewardPopup::Reward ReviewRewardPopup::ParseReward(const std::string& text)
{
    Reward reward;
    // A later entry of the same kind replaces the earlier one and is not added to it: coin entries
    // of 10 and then 25 give 25. A kind without an entry stays at 0, which OnEnable takes as
    // nothing to grant.
    for (const GiftReward& item : ParseGiftRewards(text)) {
        if (item.kind == GameDataType::Coin)
            reward.coins = item.value;
        else if (item.kind == GameDataType::BombPower)
            reward.bombs = item.value;
    }
    return reward;
}

void ReviewRewardPopup::Show(Link<GameObject>& part, bool shown)
{
    if (GameObject* o = part.Get(Owner()))
        o->SetActive(shown);
}

void ReviewRewardPopup::OnEnable()
{
    ScreenBase::OnEnable();
    // Puts the screen back to its unclaimed look, since an earlier claim leaves the gift parts
    // hidden and the reward parts shown.
    m_claimed = false;
    for (Link<GameObject>* shown : { &giftObj, &claimButtonObj, &freeRewardObj })
        Show(*shown, true);
    for (Link<GameObject>* hidden : { &greatButtonObj, &enjoyRewardObj, &rewardObj, &animationObj })
        Show(*hidden, false);

    // Credited at once: a player who leaves now keeps it.
    m_granted = ParseReward(Locator::Get<RemoteConfig>().remoteConfigData().second_review_reward);
    UserProfile* profile = UserProfile::Instance();
    // Zero or a negative amount is neither credited nor written to the text.
    if (m_granted.coins > 0) {
        if (profile)
            profile->UpdateTotalCoin(m_granted.coins, CoinType::freeCoins, false);
        if (Text* value = coinValueText.Get(Owner()))
            value->SetText(std::to_string(m_granted.coins));
    }
    if (m_granted.bombs > 0) {
        if (profile)
            profile->UpdatePowerCount(GameDataType::BombPower, m_granted.bombs);
        if (Text* value = bombvalueText.Get(Owner()))
            value->SetText(std::to_string(m_granted.bombs));
        // The picture changes when the "imgPower" child has an Image and PowerArray has an entry;
        // otherwise the template's own picture stays.
        if (GameObject* power = PowerOrignal.Get(Owner()))
            if (GameObject* picture = power->Find("imgPower"))
                if (auto* image = picture->GetComponent<Image>(); image && !PowerArray.empty())
                    image->SetSprite(PowerArray[0]);
    }
    // Only what is granted stands in the reward row.
    if (Text* coins = coinValueText.Get(Owner()); coins && coins->Owner().Parent())
        coins->Owner().Parent()->SetActive(m_granted.coins > 0);
    // Bombs are switched by their own object, coins by the parent of their text, so a reward of 50
    // coins and 0 bombs shows the coin part alone.
    if (GameObject* power = PowerOrignal.Get(Owner()))
        power->SetActive(m_granted.bombs > 0);
}

// Half a second after the claim the gift parts give way to the animation, the message and the
// great button. The reward row follows 2.7 seconds later, 3.2 seconds after the claim. The great
// button is therefore already there while the row is still to come.
Routine ReviewRewardPopup::ClaimAnimation()
{
    m_claimed = true;
    co_await Wait::Seconds(0.5);
    for (Link<GameObject>* hidden : { &giftObj, &claimButtonObj, &freeRewardObj })
        Show(*hidden, false);
    for (Link<GameObject>* shown : { &enjoyRewardObj, &greatButtonObj, &animationObj })
        Show(*shown, true);
    co_await Wait::Seconds(2.7);
    Show(rewardObj, true);
}

void ReviewRewardPopup::OnDisable()
{
    // Runs on closing without a claim too, so the review flow does not depend on the claim button.
    ScreenBase::OnDisable();
    if (NativeReview_Manager* review = NativeReview_Manager::Find())
        review->LaunchReviewFlow();
}

nlohmann::json ReviewRewardPopup::DumpState()
{
    // A part counts as shown when its parents are active as well, so one inside a hidden parent
    // reports false.
    auto shown = [this](Link<GameObject>& part) {
        const GameObject* o = part.Get(Owner());
        return o && o->ActiveInHierarchy();
    };
    return { { "coins", m_granted.coins },
             { "bombs", m_granted.bombs },
             { "claimed", m_claimed },
             { "gift", shown(giftObj) },
             { "reward", shown(rewardObj) },
             { "great", shown(greatButtonObj) } };
}

} // namespace tessivo
