#include "shell/ConnectionLostPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

void ConnectionLostPopup::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_ok, [this] { OnOkButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_classicModes, [this] { OnClassicModesButtonPressed(); });
}

void ConnectionLostPopup::OnDisable() { m_connections.Clear(); }

void ConnectionLostPopup::Start()
{
    const char* title = isForDownloading || isMicPower ? "txtNetforLevelsHdr" : "txt_connectionLost";
    const char* desc = isForDownloading ? "txtNetforLevelsDesc" : isMicPower ? "txtMikeNetDesc" : "txt_connectionLostDesc";
    LocalizationExtention::setTextWithID(titleText.Get(Owner()), title);
    LocalizationExtention::setTextWithID(descText.Get(Owner()), desc);
}

void ConnectionLostPopup::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", [this] { OnCloseButton(); }, 0.5f, ButtonPair::Sound::Close);
}

void ConnectionLostPopup::OnCloseButton() { ButtonPair::CloseTop(); }

void ConnectionLostPopup::OnOkButtonPressed() { ButtonPair::Press(*this, "OnOkButton", [this] { OnOkButton(); }); }

void ConnectionLostPopup::OnOkButton() { ButtonPair::CloseTop(); }

void ConnectionLostPopup::OnClassicModesButtonPressed()
{
    ButtonPair::Press(*this, "OnClassicModesButton", [this] { OnClassicModesButton(); }, 0, ButtonPair::Sound::None);
}

void ConnectionLostPopup::OnClassicModesButton()
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    while (!stack->GameWindowStack().empty() && stack->PeekScreenName() != "MainMenu") {
        const std::size_t before = stack->GameWindowStack().size();
        stack->OnBackButtonPressed(true);
        if (stack->PeekScreenName() != "MainMenu" && stack->GameWindowStack().size() >= before)
            break;
    }
}

const PropertyTable& ConnectionLostPopup::Properties()
{
    using P = PropertyOf<ConnectionLostPopup>;
    using C = ConnectionLostPopup;
    static const PropertyTable table {
        P::Field("isForDownloading", &C::isForDownloading),
        P::Field("isMicPower", &C::isMicPower),
        P::Path("titleText", &C::titleText),
        P::Path("descText", &C::descText),
        P::Path("closeButton", &C::m_close),
        P::Path("okButton", &C::m_ok),
        P::Path("classicModesButton", &C::m_classicModes),
    };
    return table;
}

} // namespace tessivo
