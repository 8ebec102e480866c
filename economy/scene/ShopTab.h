#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;

// A tab header of the customise shop: lit while its tab is open, a badge for news.
class ShopTab final : public Component {
public:
    void SetCurrent(bool current);
    void HideBadge();
    Button* GetButton();
    static const PropertyTable& Properties();

private:
    Link<GameObject> m_imgEnable, m_imgDisable, m_badge;
};

} // namespace tessivo
