#pragma once

#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// Asks for a brighter screen. When it goes, the home screen carries on with
// its start-up popups.
class BrightnessPopup final : public ScreenBase {
public:
    BrightnessPopup();

    void OnCloseButtonPressed() { Run("OnCloseButton"); }

    static const PropertyTable& Properties();

protected:
    void OnDisable() override;
};

} // namespace tessivo
