#pragma once

#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// A popup's close button (on the object with the Button): the close sound
// and, half a second later, the back action, which closes whatever is on top.
class CloseButton final : public ScreenBase {
public:
    CloseButton();

    void OnCloseButtonPressed() { Run("OnCloseButton"); }

    static const PropertyTable& Properties();
};

} // namespace tessivo
