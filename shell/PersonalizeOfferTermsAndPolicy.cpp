/*
 * Shows the current choice on two opposite toggles and reacts when one is flipped. Turning on
 * writes the choice and closes the screen; turning off waits a moment, then opens the
 * confirmation, which gets a reference back to this screen. OnBackFromConfirmation puts the
 * toggles back to the choice that still holds.
 */
#include "shell/PersonalizeOfferTermsAndPolicy.h"

#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "shell/InputController.h"
#include "shell/PersonalizeChoice.h"
#include "shell/TermsAndPolicyConfirmation.h"
#include "shell/UIAudioController.h"

namespace tessivo {

PersonalizeOfferTermsAndPolicy::PersonalizeOfferTermsAndPolicy()
{
    Action("OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); });
    Action("OpenPrivacy", PersonalizeChoice::PolicyPage("privacy"));
    Action("OpenTerms", PersonalizeChoice::PolicyPage("terms"));
    ReportState([this] {
        const Toggle* yes = PersonalizeOn.Get(Owner());
        const Toggle* no = Personalizeoff.Get(Owner());
        return nlohmann::json { { "PersonalizeOn", yes && yes->IsOn() }, { "Personalizeoff", no && no->IsOn() } };
    });
}

void PersonalizeOfferTermsAndPolicy::OnEnable()
{
    ScreenBase::OnEnable();
    const bool on = PersonalizeChoice::Status();
    Toggle* yes = PersonalizeOn.Get(Owner());
    Toggle* no = Personalizeoff.Get(Owner());
    // The toggles are set silently and before the handlers are connected, so showing the current
    // choice is not taken for an answer. With the ads personalised, yes shows on and no shows off.
    if (yes)
        yes->SetIsOnWithoutNotify(on);
    if (no)
        no->SetIsOnWithoutNotify(!on);
    if (yes)
        m_connections.Add(yes->OnValueChanged, [this](bool) { OnPersonalizeAccept(); });
    if (no)
        m_connections.Add(no->OnValueChanged, [this](bool) { OnDeniedPersonalize(); });
}

void PersonalizeOfferTermsAndPolicy::OnPersonalizeAccept()
{
    const Toggle* yes = PersonalizeOn.Get(Owner());
    // The handler runs on a flip either way, so only a toggle that is now on, against a choice
    // that is still off, counts as an answer.
    if (!yes || !yes->IsOn() || PersonalizeChoice::Status())
        return;
    // Stored and read by the ads; the cloud row learns it at the next sync (the consent may not be given yet).
    PersonalizeChoice::Write(true, { .store = true, .cloud = false, .adsReRead = true });
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    PersonalizeChoice::Close(Owner().Name());
}

void PersonalizeOfferTermsAndPolicy::OnDeniedPersonalize()
{
    const Toggle* no = Personalizeoff.Get(Owner());
    if (!no || !no->IsOn() || !PersonalizeChoice::Status())
        return;
    // Input is blocked for the same kDelay that the confirmation waits, so that no second tap
    // lands in between.
    if (InputController* input = InputController::Instance())
        input->DisableInputForDelay(PersonalizeChoice::kDelay);
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    Invoke("DeniedPersonalizeInvoke", PersonalizeChoice::kDelay, [this] { DeniedPersonalizeInvoke(); });
}

void PersonalizeOfferTermsAndPolicy::DeniedPersonalizeInvoke()
{
    if (auto* confirm = PersonalizeChoice::Open<TermsAndPolicyConfirmation>(TermsAndPolicyConfirmation::kScreen))
        confirm->TermsAndPolicyObj = this;
}

void PersonalizeOfferTermsAndPolicy::OnBackFromConfirmation()
{
    // OnDeniedPersonalize goes on only while the choice is on, so yes on and no off is the state
    // to return to. It is set silently, or the handlers would run again.
    if (Toggle* yes = PersonalizeOn.Get(Owner()))
        yes->SetIsOnWithoutNotify(true);
    if (Toggle* no = Personalizeoff.Get(Owner()))
        no->SetIsOnWithoutNotify(false);
}

const PropertyTable& PersonalizeOfferTermsAndPolicy::Properties()
{
    using P = PropertyOf<PersonalizeOfferTermsAndPolicy>;
    using T = PersonalizeOfferTermsAndPolicy;
    static const PropertyTable table {
        P::Path("PersonalizeOn", &T::PersonalizeOn),
        P::Path("Personalizeoff", &T::Personalizeoff),
    };
    return table;
}

} // namespace tessivo
