#pragma once

namespace tessivo {

// The ads-consent controller as the settings screen sees it: whether the
// consent SDK wants a privacy-options entry, and the form behind it. The
// desktop has no consent SDK, so nobody provides it there and the settings
// hide their personalised-ads row.
class GoogleMobileAdsConsentController {
public:
    virtual ~GoogleMobileAdsConsentController() = default;

    // The request for consent information failed.
    virtual bool isUserConsentInfoError() const = 0;
    // The consent SDK requires a privacy-options entry in the app.
    virtual bool privacyButton() const = 0;
    // Asks the SDK again, so privacyButton() is current.
    virtual void UpdatePrivacyButton_FromSettings() = 0;
    // The SDK's privacy-options form (through the ad controller).
    virtual void OpenPrivacyOptions() = 0;
};

class RecordingAdsConsentController final : public GoogleMobileAdsConsentController {
public:
    bool isUserConsentInfoError() const override { return consentInfoError; }
    bool privacyButton() const override { return m_privacyButton; }
    void UpdatePrivacyButton_FromSettings() override
    {
        ++updates;
        m_privacyButton = sdkWantsPrivacyOptions;
    }
    void OpenPrivacyOptions() override { ++privacyFormsShown; }

    bool consentInfoError = false;
    bool sdkWantsPrivacyOptions = false;
    int updates = 0;
    int privacyFormsShown = 0;

private:
    bool m_privacyButton = false;
};

} // namespace tessivo
