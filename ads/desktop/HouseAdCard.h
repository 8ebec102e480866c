#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <functional>

namespace tessivo {

class Button;

// The house's own full-screen card, shown where an ad network would show a
// video or an interstitial. It covers everything; its close button ends it.
class HouseAdCard final : public Component {
public:
    static const PropertyTable& Properties();

    Link<Button> closeButton;
    // Called once, when the player closes the card.
    std::function<void()> onClosed;

    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connection m_close;
    bool m_closed = false;
};

} // namespace tessivo
