/*
 * Wraps the consent SDK's callbacks and turns their answers into state for the settings screen and
 * the ad controller. Each callback runs UpdatePrivacyButton first, so that the button state and
 * the ad controller's isConsentUser are refreshed before the caller's own callback runs. Errors
 * travel on as optional messages, where nullopt means success; a failing privacy-options form also
 * raises a popup.
 */
#include "ads/scene/AdsConsentController.h"

#include "ads/scene/GoogleAdMobController.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
std::optional<std::string> Message(const std::optional<FormError>& error)
{
    if (!error)
        return std::nullopt;
    return error->message;
}
} // namespace

AdsConsentController::AdsConsentController(ConsentSdk& sdk) : m_sdk(sdk)
{
    Locator::ProvideFirst<AdsConsentController>(this);
    Locator::ProvideFirst<GoogleMobileAdsConsentController>(this);
}

AdsConsentController::~AdsConsentController()
{
    Locator::Withdraw<GoogleMobileAdsConsentController>(this);
    Locator::Withdraw<AdsConsentController>(this);
}

void AdsConsentController::RefreshAtStart(std::function<void()> then)
{
    m_refreshed = true;
    m_privacyButton = false;
    m_consentInfoError = false;
    // The continuation runs after a failed refresh too, so a start that waits on it is not held up
    // by an error.
    m_sdk.Update([this, then = std::move(then)](std::optional<FormError> error) {
        UpdatePrivacyButton();
        if (error) {
            Log::Warning("ads: the consent information could not be refreshed (", error->message, ")");
            m_consentInfoError = true;
        }
        if (then)
            then();
    });
}

// onComplete is called without a check on every path, so it must hold a function.
void AdsConsentController::GatherConsent(Done onComplete)
{
    m_sdk.Update([this, onComplete = std::move(onComplete)](std::optional<FormError> error) {
        UpdatePrivacyButton();
        if (error) {
            onComplete(error->message); // errors of the launch step are not shown
            return;
        }
        // This must follow UpdatePrivacyButton, which overwrites the flag: with status Obtained
        // and no privacy options required, it becomes false there and true here.
        const auto status = m_sdk.ConsentStatus();
        if (status == ConsentSdk::Status::Obtained || status == ConsentSdk::Status::Required)
            if (auto* ads = GoogleAdMobController::Instance())
                ads->isConsentUser = true;
        // When ads may already be requested, the form step is skipped and the caller hears success
        // at once.
        if (m_sdk.CanRequestAds()) {
            onComplete(std::nullopt);
            return;
        }
        m_sdk.LoadAndShowConsentFormIfRequired([this, onComplete](std::optional<FormError> formError) {
            UpdatePrivacyButton();
            onComplete(Message(formError));
        });
    });
}

void AdsConsentController::ShowPrivacyOptionsForm(Done onComplete)
{
    Log::Info("Ads <><> Showing the privacy options form.");
    m_sdk.ShowPrivacyOptionsForm([this, onComplete = std::move(onComplete)](std::optional<FormError> error) {
        UpdatePrivacyButton();
        const auto message = Message(error);
        if (onComplete)
            onComplete(message);
        // Success becomes an empty message, on which UpdateErrorPopup returns and leaves
        // lastFormError as it was.
        UpdateErrorPopup(message.value_or(std::string()));
    });
}

void AdsConsentController::OpenPrivacyOptions()
{
    if (auto* ads = GoogleAdMobController::Instance())
        ads->OpenPrivacyOptions();
    else
        ShowPrivacyOptionsForm({});
}

void AdsConsentController::UpdatePrivacyButton()
{
    // Without an ad controller nothing changes: the button keeps its last value and no event is
    // raised.
    GoogleAdMobController* ads = GoogleAdMobController::Instance();
    if (!ads)
        return;
    m_privacyButton = m_sdk.PrivacyOptionsRequirement() == ConsentSdk::PrivacyOptions::Required;
    OnConsentStatusChanged.Invoke(m_privacyButton);
    ads->isConsentUser = m_privacyButton;
}

void AdsConsentController::UpdateErrorPopup(const std::string& message)
{
    if (message.empty())
        return;
    lastFormError = message;
    Log::Warning("ads: the privacy options form failed (", message, ")");
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("PrivacyOptionsFormError", false, true);
}

} // namespace tessivo
