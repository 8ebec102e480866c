#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class Text;

// "No connection", opened wherever an online action finds the device offline.
// Its texts follow what was asked for (levels to download, the microphone
// power, or anything else); its buttons close it, and its home button goes
// back screen by screen to the home screen.
class ConnectionLostPopup final : public ScreenBase {
public:
    bool isForDownloading = false;
    bool isMicPower = false;

    ConnectionLostPopup();

    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnCloseButton();
    void OnOkButtonPressed() { Run("OnOkButton"); }
    void OnOkButton();
    void OnClassicModesButtonPressed() { Run("OnClassicModesButton"); }
    // Back actions until the home screen is on top. It stops as soon as a step
    // makes no way: the stack's back rules may refuse, or turn a step into
    // another screen (the game opens its pause screen), and without the home
    // screen on the stack it would otherwise never end.
    void OnClassicModesButton();

    static const PropertyTable& Properties();

protected:
    void Start() override;

private:
    Link<Text> titleText;
    Link<Text> descText;
};

} // namespace tessivo
