/*
 * Binds both buttons to the same closing action and, on each enable, switches on the with-reward
 * button and text. The without-reward pair is only exposed as properties and stays as the template
 * has it.
 */
#include "shell/UpdateAvailablePopup.h"

#include "engine/GameObject.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

UpdateAvailablePopup::UpdateAvailablePopup()
{
    Action("OnCloseButton", ButtonPair::CloseTop);
    Action("OnUpdateButton", ButtonPair::CloseTop);
}

void UpdateAvailablePopup::OnEnable()
{
    ScreenBase::OnEnable();
    // Pointers, so the member links themselves are resolved, not copies; one that finds no object
    // is skipped and the other still shows.
    for (Link<GameObject>* shown : { &withRewardButtonObj, &withRewardTextObj })
        if (GameObject* object = shown->Get(Owner()))
            object->SetActive(true);
}

const PropertyTable& UpdateAvailablePopup::Properties()
{
    using P = PropertyOf<UpdateAvailablePopup>;
    using U = UpdateAvailablePopup;
    static const PropertyTable table {
        P::Path("withRewardButtonObj", &U::withRewardButtonObj),
        P::Path("withoutRewardButtonObj", &U::withoutRewardButtonObj),
        P::Path("withRewardTextObj", &U::withRewardTextObj),
        P::Path("withoutRewardTextObj", &U::withoutRewardTextObj),
    };
    return table;
}

} // namespace tessivo
