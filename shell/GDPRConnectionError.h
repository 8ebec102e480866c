#pragma once

#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// "GDPRConnectionError": the erasure screens' time-out message.
class GDPRConnectionError final : public ScreenBase {
public:
    GDPRConnectionError();

    void OnCloseButtonPressed() { Run("OnClose"); }
    void OnOkButtonPressed() { Run("OnOk"); }

    static const PropertyTable& Properties();
};

} // namespace tessivo
