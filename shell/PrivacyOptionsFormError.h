#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <cstdint>
#include <string>

namespace tessivo {

class Text;

// Tells the player why the ads' privacy-options form failed. Whoever opens it
// sets FailError right after spawning it; the message shows when it starts.
class PrivacyOptionsFormError final : public ScreenBase {
public:
    std::string FailError;
    Link<Text> TextMessage;

    PrivacyOptionsFormError();

    void OnCloseButtonPressed() { Run("OnCloseButton"); }

    static const PropertyTable& Properties();

protected:
    void Start() override;
};

} // namespace tessivo
