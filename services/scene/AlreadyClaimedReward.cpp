/*
 * A one-button popup: OK only closes it, and the follow-up hangs on OnDisable, so it runs on any
 * way of closing.
 */
#include "services/scene/AlreadyClaimedReward.h"

#include "services/scene/SocialHelpers.h"
#include "shell/ButtonPair.h"

namespace tessivo {

AlreadyClaimedReward::AlreadyClaimedReward() { Action("OnOkButton", [] { ButtonPair::CloseTop(); }); }

void AlreadyClaimedReward::OnDisable()
{
    ScreenBase::OnDisable();
    social::AfterRewardPopup();
}

const PropertyTable& AlreadyClaimedReward::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
