#pragma once

#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// "PersonalizeOfferOff", from the settings while the ads are personalised:
// turns them off through the confirmation.
class PersonalizeOfferOff final : public ScreenBase {
public:
    PersonalizeOfferOff();

    void OnOffButtonClick() { Run("OnOffClick"); }
    void OnCloseButonClick() { Run("onClick"); }
    void OnOffClick();

    static const PropertyTable& Properties();
};

} // namespace tessivo
