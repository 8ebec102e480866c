/*
 * Shows when a pending erasure will take effect and lets the player withdraw it. A press passes
 * Erasure::Admit, waits a short delay, checks the connection and starts the cancellation it
 * inherits. OnCancelErase turns true when that succeeds, and OnBackButton reads it to decide
 * whether the screen may go.
 */
#include "shell/PersonalizeDeleteNotice.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ButtonPair.h"
#include "shell/PersonalizeChoice.h"

namespace tessivo {

PersonalizeDeleteNotice::PersonalizeDeleteNotice()
{
    ReportState([this] { return Erasure::MomentState(EraseDate, *this, "OnCancelErase", OnCancelErase, m_busy); });
}

// The cancel button's press is the erasure routine's own (Erasure::Admit), so it stays bound by hand.
void PersonalizeDeleteNotice::OnEnable()
{
    ErasureRoutine::OnEnable();
    Erasure::ShowMoment(EraseDate, *this);
    ButtonPair::Bind(m_connections, *this, m_cancel, [this] { OnEraseCancelButtonClick(); });
}

void PersonalizeDeleteNotice::OnEraseCancelButtonClick()
{
    if (!Erasure::Admit(PersonalizeChoice::kBlock))
        return;
    // The connection is tested after the delay, not at the tap, so a loss in between still leads
    // to the popup.
    Invoke("CancelRoutine", PersonalizeChoice::kDelay, [this] {
        if (!Erasure::Online()) {
            Erasure::Open("ConnectionLostPopup");
            return;
        }
        StartCancellation([self = Ref<PersonalizeDeleteNotice>(this)] {
            if (PersonalizeDeleteNotice* me = self.Get()) {
                // Must come before Close, which goes through the stack's back press: OnBackButton
                // would otherwise refuse and open the quit popup.
                me->OnCancelErase = true;
                PersonalizeChoice::Close(me->Owner().Name());
            }
        });
    });
}

bool PersonalizeDeleteNotice::OnBackButton()
{
    if (OnCancelErase)
        return true;
    Erasure::Open("QuitGamePopup"); // until the request is cancelled, the player can only quit
    return false;
}

const PropertyTable& PersonalizeDeleteNotice::Properties()
{
    using P = PropertyOf<PersonalizeDeleteNotice>;
    static const PropertyTable table {
        P::Path("EraseDate", &PersonalizeDeleteNotice::EraseDate),
        P::Path("cancelButton", &PersonalizeDeleteNotice::m_cancel),
    };
    return table;
}

} // namespace tessivo
