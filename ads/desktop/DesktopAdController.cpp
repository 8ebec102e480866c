/*
 * Serves ad requests on the desktop by putting a house card on the UI canvas, or refuses them when
 * the provider is None. Rewarded and interstitial requests both end in ShowCard, which hushes the
 * game and gives the card a callback; closing the card runs CardClosed, which restores input and
 * sound and, for a rewarded placement, reports completion through RewardedAdListener. m_card
 * decides whether an ad is showing, and a new one is refused while it is. The pacing state lives
 * in the static AdsAttemptCounter, apart from this object.
 */
#include "ads/desktop/DesktopAdController.h"

#include "ads/AdsAttemptCounter.h"
#include "ads/RewardedAdListener.h"
#include "ads/desktop/HouseAdCard.h"
#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/AudioManager.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"


namespace tessivo {

namespace {
constexpr const char* kCard = "HouseAdCard";

// Without a user profile the device counts as offline, so no ad is offered.
bool Online()
{
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->isInternetAvailable();
}
} // namespace

DesktopAdController::Provider DesktopAdController::FromSettings()
{
    const std::string name = Locator::Get<Config>().Get(ConfigKey);
    if (name.empty() || name == "none")
        return Provider::None;
    if (name == "house")
        return Provider::House;
    Log::Warning("ads: unknown provider \"", name, "\" (", ConfigKey, "); showing no ads");
    return Provider::None;
}

DesktopAdController::DesktopAdController(Provider provider) : m_provider(provider)
{
    ComponentRegistry::Register<HouseAdCard>(kCard);
    Locator::ProvideFirst<AdController>(this);
    m_dumpId = DumpRegistry::Add("ads", [this] {
        nlohmann::json showing = nullptr;
        // m_showing is read only for a rewarded card, where ShowCard has filled it; an
        // interstitial leaves it empty, and it must not be dereferenced then.
        if (AdShowing())
            showing = m_interstitial ? nlohmann::json("interstitial") : nlohmann::json(static_cast<int>(*m_showing));
        return nlohmann::json { { "provider", m_provider == Provider::House ? "house" : "none" },
                                { "rewardedAvailable", isRewardedAdAvailable() },
                                { "showing", showing },
                                { "attemptCount", AdsAttemptCounter::AttemptCount } };
    });
}

DesktopAdController::~DesktopAdController()
{
    DumpRegistry::Remove(m_dumpId);
    Locator::Withdraw<AdController>(this);
}

bool DesktopAdController::isRewardedAdAvailable() const
{
    return m_provider == Provider::House && Online() && !AdShowing();
}

void DesktopAdController::ShowRewardedAd(AdPlacement placement)
{
    if (isRewardedAdAvailable())
        ShowCard(placement);
}

void DesktopAdController::IncreaseAttemptCount() { AdsAttemptCounter::IncreaseAttemptCount(); }

bool DesktopAdController::ShowAd(Ads_Location, bool sessionIncreaseOnly)
{
    // Returns before the counter is asked, so such a chance does not use up an ad that is due.
    if (sessionIncreaseOnly)
        return false;
    // A yes resets the count here, even if ShowInterstitialAd then returns false.
    return AdsAttemptCounter::DoDisplayAd(Locator::Get<RemoteConfig>().remoteConfigData().ads_frequency_attempt);
}

bool DesktopAdController::ShowInterstitialAd()
{
    if (m_provider != Provider::House || !Online() || AdShowing())
        return false;
    return ShowCard(std::nullopt);
}

// A card that went with its scene, unclosed, shows nothing any more.
bool DesktopAdController::AdShowing() const { return m_card.Get() && !m_card->Owner().IsDestroying(); }

bool DesktopAdController::ShowCard(std::optional<AdPlacement> rewarded)
{
    StackManager* stack = StackManager::Instance();
    GameObject* canvas = stack ? stack->UICanvas() : nullptr;
    GameObject* card = canvas ? Templates::Instantiate(kCard, canvas) : nullptr;
    HouseAdCard* view = card ? card->GetComponent<HouseAdCard>() : nullptr;
    if (!view) {
        // A card without its HouseAdCard component would have nothing to report its closing, so it
        // is removed again and no state, input or sound is touched.
        Log::Warning("ads: the house card could not be shown");
        if (card)
            card->Destroy();
        return false;
    }
    card->SetName(kCard);
    RectTransform& rect = RectOf(*card);
    rect.SetLocalScale({ 1, 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    rect.SetAnchoredPosition({ 0, 0 });
    m_card = view;
    m_showing = rewarded;
    m_interstitial = !rewarded;
    view->onClosed = [this, rewarded] { CardClosed(rewarded); };
    // As a network's video would: the game takes no input and makes no sound meanwhile.
    if (auto* gate = InputController::Instance())
        gate->DisableInput(false);
    AudioManager::StopSoundWhenPlayVideo(false);
    return true;
}

void DesktopAdController::CardClosed(std::optional<AdPlacement> rewarded)
{
    // The state is cleared and input and sound come back before the reward is reported, so a
    // listener that asks for the next video finds AdShowing false, and what its new card switches
    // off is not switched on again here.
    m_card = nullptr;
    m_showing.reset();
    m_interstitial = false;
    AudioManager::StopSoundWhenPlayVideo(true);
    if (auto* gate = InputController::Instance())
        gate->EnableInput(false);
    if (rewarded)
        RewardedAdListener::VideoCompleted(*rewarded);
}

} // namespace tessivo
