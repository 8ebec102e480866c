#pragma once

#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// "PersonalizeOfferOn", from the settings while the ads are not personalised:
// turns them on at once.
class PersonalizeOfferOn final : public ScreenBase {
public:
    PersonalizeOfferOn();

    void OnPersonalizeOn() { Run("PersonalizeOn"); }
    void OnCloseButton() { Run("OnClose"); }
    void PersonalizeOn();

    static const PropertyTable& Properties();
};

} // namespace tessivo
