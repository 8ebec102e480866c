#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class GameObject;
class Locale_FormattedText;
class Text;

// The login reward: the coins the account sync paid, the coins flying in.
class FacebookCollectCoin final : public ScreenBase {
public:
    FacebookCollectCoin();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Locale_FormattedText> txtSuccess;
    Link<Text> txtAmount;
    Link<GameObject> coinAnimation;
};

} // namespace tessivo
