/*
 * Applies a personalised-ads answer in a fixed order: first the consent record in memory, then, as
 * the steps ask, storage, the cloud row and the ad controller. The other functions close a screen
 * by name, build policy links and read the present choice.
 */
#include "shell/PersonalizeChoice.h"

#include "ads/AdController.h"
#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "online/AWSManager.h"
#include "services/StoredGDPRController.h"
#include "shell/GDPRPopup.h"

namespace tessivo {

void PersonalizeChoice::Write(bool on, Steps steps)
{
    StoredGDPRController* consent = StoredGDPRController::Instance();
    if (!consent) {
        Log::Warning("personalised ads: no consent record to write the choice into");
        return;
    }
    // Runs whatever the steps are, and before them, because the cloud update below sends the
    // fields it has just written.
    consent->WritePersonalizedChoice(on);
    if (steps.store)
        consent->SetGDPR_Data();
    const auto& d = consent->UserGDPR_Data;
    if (steps.cloud)
        if (AWSManager* cloud = AWSManager::Instance())
            cloud->UpdatePersonalizeData({ d.ads_personalized_modified, d.ads_personalized_status, d.ads_personalized_timeStamp });
    if (steps.adsReRead)
        if (AdController* ads = Locator::Find<AdController>())
            ads->SetPersonalizeStatus();
}

void PersonalizeChoice::Close(const std::string& screenName)
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    if (stack->PeekScreenName() != screenName) {
        Log::Info("personalised ads: ", screenName, " is not on top (", stack->PeekScreenName(), "); left open");
        return;
    }
    stack->OnBackButtonPressed(true);
}

std::function<void()> PersonalizeChoice::PolicyPage(std::string part)
{
    // The returned action owns its copy of part, so it can outlive the caller, and the page's
    // address is worked out at the press.
    return [part = std::move(part)] { Locator::Get<AppServices>().OpenURL(GDPRPopup::PolicyPage(part)); };
}

bool PersonalizeChoice::Status()
{
    const StoredGDPRController* consent = StoredGDPRController::Instance();
    // The consent record wins when it exists; GDPRController answers only in its absence.
    return consent ? consent->UserGDPR_Data.ads_personalized_status : Locator::Get<GDPRController>().AdsPersonalizedStatus();
}

} // namespace tessivo
