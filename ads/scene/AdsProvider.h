#pragma once

#include "ads/scene/AdsConsentController.h"
#include "platform/ads/ScriptedAdSdk.h"

#include <memory>
#include <string>

namespace tessivo {

class GameObject;
class GoogleAdMobController;
class Scene;

// The ad network this run talks to, by the deployment setting ads_provider
// (environment TESSIVO_ADS): "none" (the default: the network never starts,
// as for a desktop player without one), "house" (the house's own strip and
// card), or "scripted:FILE". It makes the ad controller with its listeners
// and the consent controller, and starts the ads half a second after the
// player accepts the consent screen.
class AdsProvider {
public:
    static constexpr const char* ConfigKey = "ads_provider";
    // From the deployment settings; an unknown name is logged and means none.
    static std::string FromSettings();
    // The components of the ads' templates (the house card, the video popups).
    static void RegisterComponents();

    explicit AdsProvider(Scene& scene, const std::string& provider = FromSettings());
    ~AdsProvider();
    AdsProvider(const AdsProvider&) = delete;
    AdsProvider& operator=(const AdsProvider&) = delete;

    GoogleAdMobController& controller() const { return *m_controller; }
    ScriptedAdSdk& sdk() const { return *m_sdk; }
    ScriptedConsentSdk& consentSdk() const { return *m_consentSdk; }
    AdsConsentController& consent() const { return *m_consent; }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::unique_ptr<ScriptedAdSdk::Presenter> m_presenter;
    std::unique_ptr<ScriptedAdSdk> m_sdk;
    std::unique_ptr<ScriptedConsentSdk> m_consentSdk;
    std::unique_ptr<AdsConsentController> m_consent;
    GameObject* m_object = nullptr;
    GoogleAdMobController* m_controller = nullptr;
};

} // namespace tessivo
