#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <functional>

namespace tessivo {

class Button;
class Text;

// The house's own full-screen card, shown where an ad network would show a
// video or an interstitial. It covers everything; its close button ends it.
class HouseAdCard final : public Component {
public:
    static const PropertyTable& Properties();

    Link<Button> closeButton;
    Link<Text> countdownText;
    // Called once, when the player closes the card.
    std::function<void()> onClosed;

    void Close();
    // A video's seconds left before its reward, shown on the card; 0 shows none.
    void StartCountdown(double seconds);
    int SecondsLeft() const { return m_secondsLeft; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connection m_close;
    void Tick();

    bool m_closed = false;
    int m_secondsLeft = 0;
};

} // namespace tessivo
