#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/PersonalizeOfferTermsAndPolicy.h"

#include <cstdint>
#include <string>

namespace tessivo {

class Button;

// "PersonalizeOfferTemsPolicyConfirmation": agreeing turns personalised ads
// off and closes the terms screen too; leaving it otherwise puts the toggles back.
class TermsAndPolicyConfirmation final : public Component {
public:
    static constexpr const char* kScreen = "PersonalizeOfferTemsPolicyConfirmation";
    Ref<PersonalizeOfferTermsAndPolicy> TermsAndPolicyObj;
    bool OnAgreeClick = false;

    void OnAgree();
    void OnGoBack();
    void Agree();
    void GoBack();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_agree, m_goBack;
    Connections m_connections;
};

} // namespace tessivo
