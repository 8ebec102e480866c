#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class Toggle;

// "PersonalizeOfferTermsAndPolicy": two toggles from the consent screen; on
// applies at once, off asks for a confirmation first.
class PersonalizeOfferTermsAndPolicy final : public ScreenBase {
public:
    PersonalizeOfferTermsAndPolicy();

    static constexpr const char* kScreen = "PersonalizeOfferTermsAndPolicy";
    Link<Toggle> PersonalizeOn;
    Link<Toggle> Personalizeoff;

    void OnPersonalizeAccept();
    void OnDeniedPersonalize();
    void DeniedPersonalizeInvoke();
    void OnBackFromConfirmation();
    void OnCloseButtonClick() { Run("OnClose"); }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
