#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Button;

// The consent screen's links to the maker's privacy policy and terms of
// service (pages under the policy_url setting, in the system browser), and a
// plain accept that stores consent alone, leaving the personalised-ads offer
// for the next start. The back key does nothing here (data/screens.xml).
class GDPRPopup final : public Component {
public:
    static constexpr const char* kPolicyUrlKey = "policy_url"; // env TESSIVO_POLICY_URL
    static constexpr const char* kPolicyUrlDefault = "https://tessivo.example/";

    void OnAcceptButtonPressed();
    void OnPrivacyPolicyButtonPressed();
    void OnTermsOfServicesButtonPressed();

    // The policy page's address for a part ("privacy" or "terms").
    static std::string PolicyPage(const std::string& part);

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Accept();

    Link<Button> m_accept;
    Link<Button> m_privacyPolicy;
    Link<Button> m_termsOfServices;
    Connections m_connections;
};

} // namespace tessivo
