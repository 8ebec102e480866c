/*
 * Ends the house card once: the button's click, connected while the component is enabled, reaches
 * Close, which destroys the card and then calls onClosed.
 */
#include "ads/desktop/HouseAdCard.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/UIAudioController.h"

namespace tessivo {

const PropertyTable& HouseAdCard::Properties()
{
    using P = PropertyOf<HouseAdCard>;
    static const PropertyTable table { P::Path("closeButton", &HouseAdCard::closeButton) };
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
    if (m_closed)
        return;
    m_closed = true;
    if (auto* sound = UIAudioController::Instance())
        sound->PlayButtonCloseSound(0.1f);
    Owner().Destroy();
    // Running from a local, the callback does not depend on the card's own field.
    if (auto closed = std::move(onClosed))
        closed();
}

} // namespace tessivo
