#include "shell/QuitGamePopup.h"

#include "engine/ui/Button.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

void QuitGamePopup::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_yes, [this] { OnYesButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_no, [this] { OnNoButtonPressed(); });
}

void QuitGamePopup::OnDisable() { m_connections.Clear(); }

void QuitGamePopup::OnYesButtonPressed() { ButtonPair::Press(*this, "OnYesButton", [this] { OnYesButton(); }); }

void QuitGamePopup::OnYesButton()
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    stack->QuitGame(0);
    stack->OnBackButtonPressed(true);
}

void QuitGamePopup::OnNoButtonPressed() { ButtonPair::Press(*this, "OnNoButton", [this] { OnNoButton(); }); }

void QuitGamePopup::OnNoButton() { ButtonPair::CloseTop(); }

const PropertyTable& QuitGamePopup::Properties()
{
    using P = PropertyOf<QuitGamePopup>;
    static const PropertyTable table {
        P::Path("yes", &QuitGamePopup::m_yes),
        P::Path("no", &QuitGamePopup::m_no),
    };
    return table;
}

} // namespace tessivo
