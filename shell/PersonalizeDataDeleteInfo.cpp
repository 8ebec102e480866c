/*
 * Shows when the pending erasure is due and offers two ways out. Back is refused at first and
 * replaced by a deferred return to the menu; a successful cancellation closes just this screen.
 * CancelDataReq and m_leaving tell OnBackButton which closings to let through.
 */
#include "shell/PersonalizeDataDeleteInfo.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/PersonalizeChoice.h"
#include "shell/StackManager.h"

namespace tessivo {

PersonalizeDataDeleteInfo::PersonalizeDataDeleteInfo()
{
    Action("OnBack", [this] { OnBack(); });
    ReportState([this] { return Erasure::MomentState(EraseTimeText, *this, "CancelDataReq", CancelDataReq, m_busy); });
}

// The cancel button asks whether the game is online at the tap, before its wait, so it stays bound by hand.
void PersonalizeDataDeleteInfo::OnEnable()
{
    ErasureRoutine::OnEnable();
    Erasure::ShowMoment(EraseTimeText, *this);
    ButtonPair::Bind(m_connections, *this, m_cancel, [this] { OnCancelDataDeleteReq(); });
}

void PersonalizeDataDeleteInfo::OnBack()
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    m_leaving = true; // this screen's own back now lets it go
    // Stops at the menu or an empty stack. The limit of 16 ends the loop even if some screen
    // refuses to close and stays on top.
    for (int guard = 0; guard < 16 && stack->PeekScreen() && stack->PeekScreenName() != "MainMenu"; ++guard)
        stack->OnBackButtonPressed(true);
}

bool PersonalizeDataDeleteInfo::OnBackButton()
{
    if (CancelDataReq || m_leaving)
        return true;
    // Deferred, so the stack finishes handling this refused press before OnBack starts popping
    // screens.
    Invoke("OnBack", 0, [this] { OnBack(); });
    return false;
}

void PersonalizeDataDeleteInfo::OnCancelDataDeleteReq()
{
    if (!InputController::canInput())
        return;
    if (!Erasure::Online()) {
        Erasure::Open("ConnectionLostPopup");
        return;
    }
    Erasure::Admit(3);
    Invoke("CancelRoutine", PersonalizeChoice::kDelay, [this] {
        // The cancellation may finish after the screen is gone, so the callback holds a weak
        // reference and does nothing then.
        StartCancellation([self = Ref<PersonalizeDataDeleteInfo>(this)] {
            if (PersonalizeDataDeleteInfo* me = self.Get()) {
                // Set before Close: OnBackButton would otherwise refuse the closing and send the
                // player to the menu.
                me->CancelDataReq = true;
                PersonalizeChoice::Close(me->Owner().Name());
            }
        });
    });
}

const PropertyTable& PersonalizeDataDeleteInfo::Properties()
{
    using P = PropertyOf<PersonalizeDataDeleteInfo>;
    static const PropertyTable table {
        P::Path("EraseTimeText", &PersonalizeDataDeleteInfo::EraseTimeText),
        P::Path("cancelButton", &PersonalizeDataDeleteInfo::m_cancel),
    };
    return table;
}

} // namespace tessivo
