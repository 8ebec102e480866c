#include "shell/UpdateAvailablePopup.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

void UpdateAvailablePopup::OnEnable()
{
    for (Link<GameObject>* shown : { &withRewardButtonObj, &withRewardTextObj })
        if (GameObject* object = shown->Get(Owner()))
            object->SetActive(true);
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_update, [this] { OnUpdateButtonPressed(); });
}

void UpdateAvailablePopup::OnDisable() { m_connections.Clear(); }

void UpdateAvailablePopup::OnCloseButtonPressed() { ButtonPair::Press(*this, "OnCloseButton", ButtonPair::CloseTop, 0.5f, ButtonPair::Sound::Close); }

void UpdateAvailablePopup::OnUpdateButtonPressed() { ButtonPair::Press(*this, "OnUpdateButton", ButtonPair::CloseTop); }

const PropertyTable& UpdateAvailablePopup::Properties()
{
    using P = PropertyOf<UpdateAvailablePopup>;
    using U = UpdateAvailablePopup;
    static const PropertyTable table {
        P::Path("withRewardButtonObj", &U::withRewardButtonObj),
        P::Path("withoutRewardButtonObj", &U::withoutRewardButtonObj),
        P::Path("withRewardTextObj", &U::withRewardTextObj),
        P::Path("withoutRewardTextObj", &U::withoutRewardTextObj),
        P::Path("closeButton", &U::m_close),
        P::Path("updateButton", &U::m_update),
    };
    return table;
}

} // namespace tessivo
