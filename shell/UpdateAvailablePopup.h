#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// A newer version is in the store (from the server constants, on the home
// screen). It shows its with-reward button and text; both its buttons only
// close it.
class UpdateAvailablePopup final : public ScreenBase {
public:
    Link<GameObject> withRewardButtonObj;
    Link<GameObject> withoutRewardButtonObj;
    Link<GameObject> withRewardTextObj;
    Link<GameObject> withoutRewardTextObj;

    UpdateAvailablePopup();

    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnUpdateButtonPressed() { Run("OnUpdateButton"); }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
