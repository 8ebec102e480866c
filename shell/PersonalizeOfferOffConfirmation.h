#pragma once

#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <string>

namespace tessivo {

// "PersonalizeOfferOffConfiration": agreeing turns personalised ads off and
// closes its opener too; going back closes only this screen.
class PersonalizeOfferOffConfirmation final : public ScreenBase {
public:
    PersonalizeOfferOffConfirmation();

    static constexpr const char* kScreen = "PersonalizeOfferOffConfiration";
    bool IsGoback = true;
    std::string opener; // the screen that opened it, closed after an agree

    void OnAgree() { Run("Agree"); }
    void OnGoBack() { Run("GoBack"); }
    void Agree();
    void GoBack();

    static const PropertyTable& Properties();
};

} // namespace tessivo
