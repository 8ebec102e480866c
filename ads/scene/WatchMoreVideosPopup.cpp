/*
 * Offers another rewarded video or waits for one to load. Open stores the placement and the flag,
 * and Start branches on the flag: an offer is shown at once, otherwise a loading view stays up for
 * a remotely set time until EnableMainMenu either plays the video or uncovers the main content.
 * The More button plays a ready video under this popup's own placement, and the completion event
 * for that placement puts a new offer in this popup's place. With no video ready, More opens a
 * waiting popup instead.
 */
#include "ads/scene/WatchMoreVideosPopup.h"

#include "ads/RewardedAdListener.h"
#include "ads/scene/GoogleAdMobController.h"
#include "core/Locator.h"
#include "engine/GameObject.h"
#include "profile/UserProfile.h"
#include "services/links/AnalyticsLink.h"
#include "services/RemoteConfig.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"

#include <nlohmann/json.hpp>

namespace tessivo {

namespace {

constexpr const char* kName = "WatchMoreVideosPopup";

void SetShown(Link<GameObject>& link, GameObject& owner, bool shown)
{
    if (GameObject* object = link.Get(owner))
        object->SetActive(shown);
}

// Without a profile the player counts as offline, so More leads to the connection popup.
bool Online()
{
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->isInternetAvailable();
}

} // namespace

const PropertyTable& WatchMoreVideosPopup::Properties()
{
    using P = PropertyOf<WatchMoreVideosPopup>;
    static const PropertyTable table { P::Path("videoAvailableObj", &WatchMoreVideosPopup::videoAvailableObj),
        P::Path("videoNotAvailableObj", &WatchMoreVideosPopup::videoNotAvailableObj),
        P::Path("watchMoreVideoTextObj", &WatchMoreVideosPopup::watchMoreVideoTextObj),
        P::Path("noVideoAvailableTextObj", &WatchMoreVideosPopup::noVideoAvailableTextObj),
        P::Path("LoadingScreen", &WatchMoreVideosPopup::LoadingScreen), P::Path("MainContent", &WatchMoreVideosPopup::MainContent) };
    return table;
}

WatchMoreVideosPopup* WatchMoreVideosPopup::Open(AdPlacement placement, bool isAvailable)
{
    StackManager* stack = StackManager::Instance();
    GameObject* screen = stack ? stack->SpawnUIScreen(kName, false, true) : nullptr;
    WatchMoreVideosPopup* popup = screen ? screen->GetComponent<WatchMoreVideosPopup>() : nullptr;
    // Must happen before Start, which picks its branch from the flag.
    if (popup)
        popup->setPlacement(placement, isAvailable);
    return popup;
}

void WatchMoreVideosPopup::setPlacement(AdPlacement placement, bool isAvailable)
{
    LastPlacement = placement;
    isVideoAvailable = isAvailable;
}

WatchMoreVideosPopup::WatchMoreVideosPopup()
{
    Action("OnCloseButton", [this] { Close(); });
    Action("OnOkButton", [this] { Close(); });
    // More acts at the tap, silently.
    Action("OnMoreButton", [] {}, [this] { OnMoreButton(); });
    ReportState(
        [this] {
            return nlohmann::json { { "placement", static_cast<int>(LastPlacement) },
                                    { "offer", isVideoAvailable },
                                    { "waiting", m_waiting },
                                    { "noVideo", !isVideoAvailable && !m_waiting } };
        },
        kName);
}

void WatchMoreVideosPopup::OnEnable()
{
    ScreenBase::OnEnable();
    // A video of its own More pays nothing: it offers another.
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement placement) {
        // Videos shown for other placements raise the same event and must not reopen this popup.
        if (placement != AdPlacement::WatchMoreVideosPopup)
            return;
        if (auto* gate = InputController::Instance())
            gate->DisableInputForDelay(2);
        // The swap comes after 0.5 s, well inside the 2 s for which input is held, so a tap in
        // between can't reach the old popup.
        Invoke("Reopen", 0.5, [this] { Replace(true); });
    });
    // A failed video leaves the popup as it stands.
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [](AdPlacement) {});
}

void WatchMoreVideosPopup::Start()
{
    GameObject& owner = Owner();
    SetShown(LoadingScreen, owner, false);
    // An offer has nothing to wait for: no load is requested and no timer is armed.
    if (isVideoAvailable) {
        SetShown(videoAvailableObj, owner, true);
        SetShown(watchMoreVideoTextObj, owner, true);
        SetShown(videoNotAvailableObj, owner, false);
        SetShown(noVideoAvailableTextObj, owner, false);
        return;
    }
    GoogleAdMobController* ads = GoogleAdMobController::Instance();
    // With none in flight, ask for one and wait as for one in flight.
    if (ads && !ads->VideoRequested())
        ads->RequestAndLoadRewardedAd();
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(0.1f);
    SetShown(LoadingScreen, owner, true);
    SetShown(MainContent, owner, false);
    m_waiting = true;
    if (auto* analytics = Locator::Find<AnalyticsLink>())
        analytics->LogEvent("ads_video_loading");
    // The time is waited out in full: EnableMainMenu looks for the video once, at the end, even
    // when it has loaded sooner.
    const double wait = Locator::Get<RemoteConfig>().remoteConfigData().video_ads_loading_time;
    Invoke("EnableMainMenu", wait, [this] { EnableMainMenu(); });
    // Set to the no-video variant already, because EnableMainMenu later swaps only LoadingScreen
    // and MainContent.
    SetShown(videoAvailableObj, owner, false);
    SetShown(watchMoreVideoTextObj, owner, false);
    SetShown(videoNotAvailableObj, owner, true);
    SetShown(noVideoAvailableTextObj, owner, true);
}

bool WatchMoreVideosPopup::OnTop() const
{
    const StackManager* stack = StackManager::Instance();
    return stack && stack->PeekScreen() == &Owner();
}

void WatchMoreVideosPopup::EnableMainMenu()
{
    if (!OnTop())
        return; // another screen came over it: the wait is void
    m_waiting = false;
    GoogleAdMobController* ads = GoogleAdMobController::Instance();
    if (ads && ads->isRewardedAdAvailable()) {
        // Copied before Close, since the popup may not outlive it. The video is asked for only
        // afterwards, when this popup has left the top of the stack.
        const AdPlacement placement = LastPlacement;
        Close();
        ads->ShowRewardedAd(placement); // the screen that asked gets its reward
        return;
    }
    SetShown(LoadingScreen, Owner(), false);
    SetShown(MainContent, Owner(), true);
}

void WatchMoreVideosPopup::Close()
{
    // Ends a pending wait; otherwise a video could start after the player has closed the popup.
    CancelInvoke("EnableMainMenu");
    // Goes back only while this popup is on top, so that the back press can't fall on a screen
    // that has come over it.
    if (StackManager* stack = StackManager::Instance(); stack && OnTop())
        stack->OnBackButtonPressed(true);
}

// The next popup of the chain takes this one's place, so one OK or close ends it.
void WatchMoreVideosPopup::Replace(bool isAvailable)
{
    Close();
    Open(AdPlacement::WatchMoreVideosPopup, isAvailable);
}

void WatchMoreVideosPopup::OnMoreButton()
{
    GoogleAdMobController* ads = GoogleAdMobController::Instance();
    // Checked before readiness, so a video loaded earlier isn't shown once the connection is gone.
    if (!Online()) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen("ConnectionLostPopup", false, true);
    } else if (ads && ads->isRewardedAdAvailable()) {
        ads->ShowRewardedAd(AdPlacement::WatchMoreVideosPopup);
    } else {
        // The new popup starts with the flag false, so its Start asks for a video if none is in
        // flight and waits for it.
        Replace(false);
    }
}

} // namespace tessivo
