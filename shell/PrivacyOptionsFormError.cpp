#include "shell/PrivacyOptionsFormError.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/ButtonPair.h"
#include "shell/Constants.h"

namespace tessivo {

void PrivacyOptionsFormError::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonPressed(); });
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] {
        const Text* shown = TextMessage.Get(Owner());
        return nlohmann::json { { "FailError", FailError }, { "message", shown ? shown->GetText() : std::string() } };
    });
}

void PrivacyOptionsFormError::Start()
{
    if (Text* text = TextMessage.Get(Owner()))
        text->SetText(FailError);
}

void PrivacyOptionsFormError::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
}

void PrivacyOptionsFormError::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", ButtonPair::CloseTop, 0.5f, ButtonPair::Sound::Close, Constants::MethodInvokeDelay());
}

const PropertyTable& PrivacyOptionsFormError::Properties()
{
    using P = PropertyOf<PrivacyOptionsFormError>;
    using E = PrivacyOptionsFormError;
    static const PropertyTable table {
        P::Field("FailError", &E::FailError),
        P::Path("TextMessage", &E::TextMessage),
        P::Path("closeButton", &E::m_close),
    };
    return table;
}

} // namespace tessivo
