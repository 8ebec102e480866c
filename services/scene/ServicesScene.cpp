/*
 * Registers each social and game-services screen class under a string equal to its class name. The
 * keys are plain strings apart from the C++ names: renaming a class leaves its key as it is, and
 * lookups go by the key.
 */
#include "services/scene/ServicesScene.h"

#include "engine/ComponentRegistry.h"
#include "services/scene/AlreadyClaimedReward.h"
#include "services/scene/DisconnectingFromFacebookPopup.h"
#include "services/scene/FacebookCollectCoin.h"
#include "services/scene/GPGS_UIScreen.h"
#include "services/scene/LoginToFacebookPopup.h"
#include "services/scene/S_FacebookSync.h"

namespace tessivo {

void RegisterSocialComponents()
{
    ComponentRegistry::Register<LoginToFacebookPopup>("LoginToFacebookPopup");
    ComponentRegistry::Register<FacebookCollectCoin>("FacebookCollectCoin");
    ComponentRegistry::Register<AlreadyClaimedReward>("AlreadyClaimedReward");
    ComponentRegistry::Register<S_FacebookSync>("S_FacebookSync");
    ComponentRegistry::Register<DisconnectingFromFacebookPopup>("DisconnectingFromFacebookPopup");
    ComponentRegistry::Register<GPGS_UIScreen>("GPGS_UIScreen");
}

} // namespace tessivo
