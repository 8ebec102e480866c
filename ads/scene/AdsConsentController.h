#pragma once

#include "core/Locator.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "core/Event.h"
#include "platform/ads/AdSdk.h"

#include <functional>
#include <optional>
#include <string>

namespace tessivo {

// The consent SDK beside the ad network: it refreshes the consent
// information, gathers consent (with the SDK's form when it wants one) when
// the ads start, shows the privacy-options form on request, and decides
// whether requests carry the non-personalised extra (isConsentUser).
class AdsConsentController final : public GoogleMobileAdsConsentController {
public:
    using Done = std::function<void(std::optional<std::string> error)>;

    explicit AdsConsentController(ConsentSdk& sdk);
    ~AdsConsentController() override;
    AdsConsentController(const AdsConsentController&) = delete;
    AdsConsentController& operator=(const AdsConsentController&) = delete;

    static AdsConsentController* Instance() { return Locator::Find<AdsConsentController>(); }

    // The refresh the scene start makes; it waits for the app's own consent,
    // so the first start of the ads makes it when it has not been made.
    void RefreshAtStart(std::function<void()> then = {});
    bool RefreshedAtStart() const { return m_refreshed; }
    void GatherConsent(Done onComplete);
    void ShowPrivacyOptionsForm(Done onComplete);
    void UpdatePrivacyButton();
    void UpdateErrorPopup(const std::string& message);
    bool CanRequestAds() const { return m_sdk.CanRequestAds(); }
    ConsentSdk& sdk() { return m_sdk; }

    // The settings' view.
    bool isUserConsentInfoError() const override { return m_consentInfoError; }
    bool privacyButton() const override { return m_privacyButton; }
    void UpdatePrivacyButton_FromSettings() override { UpdatePrivacyButton(); }
    void OpenPrivacyOptions() override;

    static inline Event<bool> OnConsentStatusChanged;
    // The message of the last failing privacy-options form.
    std::string lastFormError;

private:
    ConsentSdk& m_sdk;
    bool m_privacyButton = false;
    bool m_consentInfoError = false;
    bool m_refreshed = false;
};

} // namespace tessivo
