#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class Text;

// The confirmation over the customise shop after an unlock: what was
// unlocked (1 theme, 2 block skin, 3 avatar, 4 tile), or the reward line of
// a video. "Great" closes it; on an avatar it also shows the profile toast.
class PurchaseSuccessfulPopup final : public ScreenBase {
public:
    static constexpr const char* ScreenName = "PurchaseSuccessfulPopup";

    PurchaseSuccessfulPopup();

    void SetMsg(int id, bool byWatchAd);
    void OnGreatButtonPressed() { Run("OnGreatButton"); }
    int id = 0;

    static const PropertyTable& Properties();

protected:
    void Start() override;

private:
    void OnGreatButton();

    Link<Text> m_descriptionText;
};

} // namespace tessivo
