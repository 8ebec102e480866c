#pragma once

#include "engine/Property.h"
#include "shell/PersonalizeOfferTermsAndPolicy.h"
#include "shell/ScreenBase.h"

#include <string>

namespace tessivo {

// "PersonalizeOfferTemsPolicyConfirmation": agreeing turns personalised ads
// off and closes the terms screen too; leaving it otherwise puts the toggles back.
class TermsAndPolicyConfirmation final : public ScreenBase {
public:
    TermsAndPolicyConfirmation();

    static constexpr const char* kScreen = "PersonalizeOfferTemsPolicyConfirmation";
    Ref<PersonalizeOfferTermsAndPolicy> TermsAndPolicyObj;
    bool OnAgreeClick = false;

    void OnAgree() { Run("Agree"); }
    void OnGoBack() { Run("GoBack"); }
    void Agree();
    void GoBack();

    static const PropertyTable& Properties();

protected:
    void OnDisable() override;
};

} // namespace tessivo
