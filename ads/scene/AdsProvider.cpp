/*
 * Builds a scene's advertising from a provider name: the name picks a script, the script sets up a
 * ScriptedAdSdk and a ScriptedConsentSdk, and a GoogleAdMobController on a new scene object is
 * wired to them. The ad SDK draws through HousePresenter, which shows the card or strip and
 * silences the game while a card is open. AdsStartup sits on the same object; it starts the
 * controller through the SDKInitializer, forwards pause and resume, and copies the remote pacing
 * value into AdsAttemptCounter.
 */
#include "ads/scene/AdsProvider.h"

#include "ads/AdsAttemptCounter.h"
#include "ads/scene/BannerAdListener.h"
#include "ads/scene/GoogleAdMobController.h"
#include "ads/scene/HouseAdCard.h"
#include "ads/scene/ThanksForWatchingPopup.h"
#include "ads/scene/WatchMoreVideosPopup.h"
#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigController.h"
#include "services/SDKInitializer.h"
#include "shell/AudioManager.h"
#include "shell/InputController.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {

constexpr const char* kCard = "HouseAdCard";
constexpr const char* kStrip = "HouseBannerStrip";

// Returns null, after a warning, when there is no canvas or no object could be made, so callers
// must check.
GameObject* UnderCanvas(const char* name)
{
    StackManager* stack = StackManager::Instance();
    GameObject* canvas = stack ? stack->UICanvas() : nullptr;
    GameObject* object = canvas ? Templates::Instantiate(name, canvas) : nullptr;
    if (!object) {
        Log::Warning("ads: the house's ", name, " could not be shown");
        return nullptr;
    }
    object->SetName(name);
    return object;
}

// The house's own card and strip stand where a network would draw its ads.
class HousePresenter final : public ScriptedAdSdk::Presenter {
public:
    void OpenCard(bool rewarded, double countdown, std::function<void()> closeTapped) override
    {
        // An earlier card goes first, which also gives back its hold on input and sound, so each
        // DisableInput stays paired with one EnableInput.
        CloseCard();
        GameObject* card = UnderCanvas(kCard);
        HouseAdCard* view = card ? card->GetComponent<HouseAdCard>() : nullptr;
        if (!view)
            return;
        RectTransform& rect = RectOf(*card);
        rect.SetLocalScale({ 1, 1, 1 });
        rect.SetSizeDelta({ 0, 0 });
        rect.SetAnchoredPosition({ 0, 0 });
        // An interstitial gets a countdown of 0 whatever was passed in; only a rewarded card keeps
        // the given value.
        view->StartCountdown(rewarded ? countdown : 0);
        view->onClosed = std::move(closeTapped);
        m_card = view;
        // As a network's video would: the game takes no input and makes no sound meanwhile.
        if (auto* gate = InputController::Instance())
            gate->DisableInput(false);
        AudioManager::StopSoundWhenPlayVideo(false);
    }
    void CloseCard() override
    {
        HouseAdCard* card = m_card.Get();
        if (!card)
            return;
        // The reference and the callback are dropped before Destroy, so taking the card down from
        // here cannot come back as a tap on its close button.
        m_card = nullptr;
        card->onClosed = nullptr;
        if (!card->Owner().IsDestroying())
            card->Owner().Destroy();
        AudioManager::StopSoundWhenPlayVideo(true);
        if (auto* gate = InputController::Instance())
            gate->EnableInput(false);
    }
    void ShowStrip(bool shown) override
    {
        GameObject* strip = m_strip.Get();
        // The strip is made at its first showing and then kept, switched on and off; hiding one
        // that was never made does nothing.
        if (!strip && shown)
            m_strip = strip = UnderCanvas(kStrip);
        if (strip)
            strip->SetActive(shown);
    }

private:
    Ref<HouseAdCard> m_card;
    Ref<GameObject> m_strip;
};

// The ads start with the outside services, half a second after their gate
// passes (once the player has accepted the consent screen). The gate comes
// with the main scene, after the ads are made, so the ads fill in their start
// as soon as it is there. The pacing takes its remote value at every update of
// the remote values, and a second after start in any case, as their first
// update would.
class AdsStartup final : public Component {
public:
    GoogleAdMobController* controller = nullptr;

protected:
    void Start() override
    {
        auto pacing = [] {
            AdsAttemptCounter::AttemptCountToShowAd = Locator::Get<RemoteConfig>().remoteConfigData().ads_frequency_attempt;
        };
        Invoke("RemoteConfigUpdated", 1, pacing);
        m_connections.Add(RemoteConfigController::OnRemoteConfigUpdated, pacing);
        m_connections.Add(OrientationDetector::OnAppPauseResumeHandle, [this](bool paused) {
            if (controller)
                controller->OnApplicationPause(paused);
        });
    }
    void Update() override
    {
        // Checked at every Update because the gate may arrive later. m_gate remembers the one
        // already served, so a different gate gets the start registered again.
        SDKInitializer* gate = SDKInitializer::Instance();
        if (!gate || gate == m_gate)
            return;
        m_gate = gate;
        // The gate may keep this call longer than the component lives, so it holds a Ref and does
        // nothing once the component is gone.
        gate->SetStart("ads", [self = Ref<AdsStartup>(this)] {
            if (self.Get() && self->controller)
                self->controller->InitAdmob();
        });
        for (const auto& started : gate->started())
            if (started.name == "ads" && controller)
                controller->InitAdmob(); // it went past before the ads were there
    }

private:
    const SDKInitializer* m_gate = nullptr;
    Connections m_connections;
};

} // namespace

std::string AdsProvider::FromSettings()
{
    const Config& config = Locator::Get<Config>();
    std::string name = config.Get(ConfigKey, config.Get("ads"));
    if (name.empty())
        name = "none";
    // rfind at position 0 is a prefix test: "scripted:a.json" passes, "my-scripted:a.json" is
    // logged and becomes "none".
    if (name != "none" && name != "house" && name.rfind("scripted:", 0) != 0) {
        Log::Warning("ads: unknown provider \"", name, "\" (", ConfigKey, "); no ad network");
        name = "none";
    }
    return name;
}

void AdsProvider::RegisterComponents()
{
    ComponentRegistry::Register<HouseAdCard>(kCard);
    ComponentRegistry::Register<WatchMoreVideosPopup>("WatchMoreVideosPopup");
    ComponentRegistry::Register<ThanksForWatchingPopup>("ThanksForWatchingPopup");
}

AdsProvider::AdsProvider(Scene& scene, const std::string& provider) : m_name(provider)
{
    RegisterComponents();
    // A name that matches neither branch keeps this script. For a scripted one the 9 characters of
    // "scripted:" are cut off and the rest names the file, so "scripted:a.json" reads "a.json".
    ScriptedAdSdk::Script script = ScriptedAdSdk::None();
    if (provider == "house")
        script = ScriptedAdSdk::House();
    else if (provider.rfind("scripted:", 0) == 0)
        script = ScriptedAdSdk::FromFile(provider.substr(9));
    auto after = [&scene](double seconds, std::function<void()> call) {
        (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call));
    };
    m_presenter = std::make_unique<HousePresenter>();
    // Copied out now, because script is moved into the SDK on the next line and its consent could
    // not be relied on after that.
    const std::string consentProfile = script.consent;
    m_sdk = std::make_unique<ScriptedAdSdk>(std::move(script), after, m_presenter.get());
    m_consentSdk = std::make_unique<ScriptedConsentSdk>(consentProfile, after);
    m_consent = std::make_unique<AdsConsentController>(*m_consentSdk);

    m_object = scene.CreateObject("GoogleAdMobController");
    m_controller = m_object->AddComponent<GoogleAdMobController>();
    m_controller->sdk = m_sdk.get();
    m_controller->providerName = provider.rfind("scripted:", 0) == 0 ? "scripted" : provider;
    m_controller->consentController = m_consent.get();
    m_controller->bannerListener = m_object->AddComponent<BannerAdListener>();
    m_object->AddComponent<AdsStartup>()->controller = m_controller;
}

AdsProvider::~AdsProvider()
{
    // The controller was given plain pointers to the SDK and the consent controller owned here, so
    // its object is told to go before those members are released.
    if (m_object && !m_object->IsDestroying())
        m_object->Destroy();
}

} // namespace tessivo
