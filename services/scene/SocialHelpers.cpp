/*
 * Small steps shared by the social screens, each resolving its service at the call.
 */
#include "services/scene/SocialHelpers.h"

#include "core/Locator.h"
#include "services/FacebookManager.h"
#include "services/RemoteConfig.h"
#include "services/links/ConnectivityLink.h"
#include "shell/StackManager.h"

namespace tessivo::social {

// The result of Get is used without a test, so RemoteConfig has to be registered before a reward
// text is built.
std::string LoginReward() { return std::to_string(Locator::Get<RemoteConfig>().remoteConfigData().fb_login_reward); }

bool Online()
{
    auto* link = Locator::Find<ConnectivityLink>();
    return link && link->IsInternetAvailable();
}

void OpenScreen(const std::string& name)
{
    // Without a stack manager the request is dropped silently.
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(name, false, true);
}

void AfterRewardPopup()
{
    if (SocialSyncLink* sync = Locator::Find<SocialSyncLink>())
        sync->FacebookLoginPopUp();
}

} // namespace tessivo::social
