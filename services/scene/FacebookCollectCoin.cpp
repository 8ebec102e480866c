/*
 * Shows the login reward: enabling fills both texts from the configured amount and hides the coin
 * animation, which a timer shows half a second later. Disabling drops that timer and then asks for
 * the sync wait, so the follow-up doesn't depend on the confirm button.
 */
#include "services/scene/FacebookCollectCoin.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/Locale_FormattedText.h"
#include "locale/LocalizationExtention.h"
#include "services/scene/SocialHelpers.h"
#include "shell/ButtonPair.h"

namespace tessivo {

FacebookCollectCoin::FacebookCollectCoin()
{
    // The confirm closes at the tap; nothing waits for the delay.
    Action("OnConfirmButton", [] {}, [] { ButtonPair::CloseTop(); });
}

void FacebookCollectCoin::OnEnable()
{
    ScreenBase::OnEnable();
    LocalizationExtention::setTextWithkey(txtSuccess.Get(Owner()), "txtYouGotFreeCoins", social::LoginReward(), "###");
    // A reward of 500 reads "+ 500".
    LocalizationExtention::setText(txtAmount.Get(Owner()), "+ " + social::LoginReward());
    if (GameObject* coins = coinAnimation.Get(Owner()))
        coins->SetActive(false);
    Invoke("ShowCoins", 0.5, [this] {
        if (GameObject* coins = coinAnimation.Get(Owner()))
            coins->SetActive(true);
    });
}

void FacebookCollectCoin::OnDisable()
{
    ScreenBase::OnDisable();
    // Without this, a popup closed within 0.5 s would leave ShowCoins pending on a disabled
    // screen.
    CancelInvoke();
    social::AfterRewardPopup();
}

const PropertyTable& FacebookCollectCoin::Properties()
{
    using P = PropertyOf<FacebookCollectCoin>;
    static const PropertyTable table {
        P::Path("txtSuccess", &FacebookCollectCoin::txtSuccess),
        P::Path("txtAmount", &FacebookCollectCoin::txtAmount),
        P::Path("coinAnimation", &FacebookCollectCoin::coinAnimation),
    };
    return table;
}

} // namespace tessivo
