#include "shell/CloseButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

void CloseButton::OnEnable()
{
    if (auto* button = Owner().GetComponent<Button>())
        m_connections.Add(button->OnClick, [this] { OnCloseButtonPressed(); });
}

void CloseButton::OnDisable() { m_connections.Clear(); }

void CloseButton::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", ButtonPair::CloseTop, 0.5f, ButtonPair::Sound::Close);
}

const PropertyTable& CloseButton::Properties()
{
    static const PropertyTable table {};
    return table;
}

} // namespace tessivo
