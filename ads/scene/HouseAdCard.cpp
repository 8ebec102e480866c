/*
 * Runs a full-screen card that ends when its close button is pressed: OnEnable wires the button,
 * OnDisable unwires it, and Close destroys the object and then tells the opener through onClosed.
 * StartCountdown shows a number that Tick lowers once a second.
 */
#include "ads/scene/HouseAdCard.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>
#include "shell/UIAudioController.h"

namespace tessivo {

const PropertyTable& HouseAdCard::Properties()
{
    using P = PropertyOf<HouseAdCard>;
    static const PropertyTable table { P::Path("closeButton", &HouseAdCard::closeButton),
                                       P::Path("countdownText", &HouseAdCard::countdownText) };
    return table;
}

void HouseAdCard::OnEnable()
{
    if (Button* close = closeButton.Get(Owner()))
        m_close = Connection(close->OnClick, [this] { Close(); });
}

void HouseAdCard::OnDisable() { m_close.Reset(); }

void HouseAdCard::Close()
{
    // A second press stops here, so the sound, the destroy and the callback happen once.
    if (m_closed)
        return;
    m_closed = true;
    if (auto* sound = UIAudioController::Instance())
        sound->PlayButtonCloseSound(0.1f);
    Owner().Destroy();
    if (auto closed = std::move(onClosed))
        closed();
}

} // namespace tessivo

namespace tessivo {

void HouseAdCard::StartCountdown(double seconds)
{
    // Rounded up so that a part second still counts: 4.2 shows 5 and reaches 0 after five ticks.
    m_secondsLeft = static_cast<int>(std::ceil(seconds));
    Tick();
}

void HouseAdCard::Tick()
{
    if (Text* text = countdownText.Get(Owner())) {
        if (GameObject* badge = text->Owner().Parent())
            badge->SetActive(m_secondsLeft > 0);
        text->SetText(std::to_string(m_secondsLeft));
    }
    if (m_secondsLeft <= 0)
        return;
    Invoke("Countdown", 1, [this] {
        --m_secondsLeft;
        Tick();
    });
}

} // namespace tessivo
