/*
 * Binds three buttons for as long as the component is enabled and sends each press through
 * ButtonPair::Press with a named action. Accepting records consent, then starts what may depend on
 * it, and closes the screen last. The two link buttons open the system browser at an address that
 * PolicyPage builds from the configured base.
 */
#include "shell/GDPRPopup.h"

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/ui/Button.h"
#include "services/SDKInitializer.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "wsa/SpotAdController.h"

namespace tessivo {

void GDPRPopup::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_accept, [this] { OnAcceptButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_privacyPolicy, [this] { OnPrivacyPolicyButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_termsOfServices, [this] { OnTermsOfServicesButtonPressed(); });
}

// Bindings are made on every enable, so they are dropped here; otherwise a second enable would
// leave two handlers on one button.
void GDPRPopup::OnDisable() { m_connections.Clear(); }

void GDPRPopup::Start()
{
    // Whatever opened this may have held the input and the orientation.
    if (InputController* input = InputController::Instance())
        input->EnableInput(true);
}

void GDPRPopup::OnAcceptButtonPressed() { ButtonPair::Press(*this, "OnAcceptButton", [this] { Accept(); }); }

void GDPRPopup::Accept()
{
    // Consent is stored before the SDKs and the ad are started, so whatever they read from this
    // setting already sees 1.
    Locator::Get<Settings>().Set(setting::GDPRPopup, 1);
    if (SDKInitializer* gate = SDKInitializer::Instance())
        gate->InitializeSDKs();
    if (SpotAdController* spotAds = SpotAdController::instance())
        spotAds->LoadSpotAd();
    ButtonPair::CloseTop();
}

void GDPRPopup::OnPrivacyPolicyButtonPressed()
{
    ButtonPair::Press(*this, "OnPrivacyPolicyButton", [] { Locator::Get<AppServices>().OpenURL(PolicyPage("privacy")); });
}

void GDPRPopup::OnTermsOfServicesButtonPressed()
{
    ButtonPair::Press(*this, "OnTermsOfServicesButton", [] { Locator::Get<AppServices>().OpenURL(PolicyPage("terms")); });
}

std::string GDPRPopup::PolicyPage(const std::string& part)
{
    std::string base = Locator::Get<Config>().Get(kPolicyUrlKey, kPolicyUrlDefault);
    // A setting that is present but empty also falls back to the default; back() below must not be
    // called on an empty string.
    if (base.empty())
        base = kPolicyUrlDefault;
    // A base with or without its final slash gives the same address: for "terms" it continues with
    // "privacypolicy.html#terms/".
    if (base.back() != '/')
        base += '/';
    return base + "privacypolicy.html#" + part + "/";
}

const PropertyTable& GDPRPopup::Properties()
{
    using P = PropertyOf<GDPRPopup>;
    static const PropertyTable table {
        P::Path("accept", &GDPRPopup::m_accept),
        P::Path("privacyPolicy", &GDPRPopup::m_privacyPolicy),
        P::Path("termsOfServices", &GDPRPopup::m_termsOfServices),
    };
    return table;
}

} // namespace tessivo
