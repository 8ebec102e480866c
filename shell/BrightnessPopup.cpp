#include "shell/BrightnessPopup.h"

#include "engine/ui/Button.h"
#include "shell/ButtonPair.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"

namespace tessivo {

void BrightnessPopup::OnEnable() { ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonPressed(); }); }

void BrightnessPopup::OnDisable()
{
    m_connections.Clear();
    if (MainMenu* menu = MainMenu::Instance())
        menu->CheckForOtherPopups();
}

void BrightnessPopup::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", ButtonPair::CloseTop, 1, ButtonPair::Sound::Close);
}

const PropertyTable& BrightnessPopup::Properties()
{
    using P = PropertyOf<BrightnessPopup>;
    static const PropertyTable table { P::Path("closeButton", &BrightnessPopup::m_close) };
    return table;
}

} // namespace tessivo
