#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class GameObject;
class Locale_FormattedText;
class Text;

// The social login's prompt, opened by the home screen's scheduler in some
// sessions: connect logs in (offline: the no-connection popup, the prompt
// stays); no thanks closes it. Closing lets the scheduler go on.
class LoginToFacebookPopup final : public ScreenBase {
public:
    LoginToFacebookPopup();

    void OnConnectButton();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Text> txtCoins;
    Link<Locale_FormattedText> txtReward;
    Link<GameObject> coinIcon;
};

} // namespace tessivo
