#include "shell/GDPRConnectionError.h"

#include "engine/ui/Button.h"
#include "shell/ButtonPair.h"
#include "shell/Constants.h"
#include "shell/PersonalizeChoice.h"

namespace tessivo {

void GDPRConnectionError::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_ok, [this] { OnOkButtonPressed(); });
}

void GDPRConnectionError::OnDisable() { m_connections.Clear(); }

void GDPRConnectionError::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnClose", ButtonPair::CloseTop, PersonalizeChoice::kBlock, ButtonPair::Sound::Close, Constants::MethodInvokeDelay());
}

void GDPRConnectionError::OnOkButtonPressed()
{
    ButtonPair::Press(*this, "OnOk", ButtonPair::CloseTop, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, Constants::MethodInvokeDelay());
}

const PropertyTable& GDPRConnectionError::Properties()
{
    using P = PropertyOf<GDPRConnectionError>;
    static const PropertyTable table {
        P::Path("closeButton", &GDPRConnectionError::m_close),
        P::Path("okButton", &GDPRConnectionError::m_ok),
    };
    return table;
}

} // namespace tessivo
