#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;
class Text;

// The confirmation over the customise shop after an unlock: what was
// unlocked (1 theme, 2 block skin, 3 avatar, 4 tile), or the reward line of
// a video. "Great" closes it; on an avatar it also shows the profile toast.
class PurchaseSuccessfulPopup final : public Component {
public:
    static constexpr const char* ScreenName = "PurchaseSuccessfulPopup";

    void SetMsg(int id, bool byWatchAd);
    void OnGreatButtonPressed();
    int id = 0;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Link<Text> m_descriptionText;
    Link<Button> m_greatButton;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
