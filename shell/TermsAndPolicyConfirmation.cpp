/*
 * Both buttons end in a close, and OnDisable then tells the two ways out apart by OnAgreeClick: a
 * disable without it, whatever caused it, calls back into the terms screen if that screen is still
 * there.
 */
#include "shell/TermsAndPolicyConfirmation.h"

#include "engine/GameObject.h"
#include "shell/PersonalizeChoice.h"
#include "shell/PersonalizeOfferTermsAndPolicy.h"
#include "shell/StackManager.h"

namespace tessivo {

TermsAndPolicyConfirmation::TermsAndPolicyConfirmation()
{
    Action("Agree", [this] { Agree(); });
    Action("GoBack", [this] { GoBack(); });
}

void TermsAndPolicyConfirmation::OnDisable()
{
    ScreenBase::OnDisable();
    if (!OnAgreeClick)
        if (PersonalizeOfferTermsAndPolicy* terms = TermsAndPolicyObj.Get())
            terms->OnBackFromConfirmation(); // not confirmed: the toggles show the choice as it stands
}

void TermsAndPolicyConfirmation::Agree()
{
    PersonalizeChoice::Write(false, { .store = true, .cloud = false, .adsReRead = true });
    // Set before the closes, so that an OnDisable they trigger already sees the agreement and
    // leaves the terms screen's toggles alone.
    OnAgreeClick = true;
    PersonalizeChoice::Close(Owner().Name());
    PersonalizeChoice::Close(PersonalizeOfferTermsAndPolicy::kScreen);
}

void TermsAndPolicyConfirmation::GoBack() { PersonalizeChoice::Close(Owner().Name()); }

const PropertyTable& TermsAndPolicyConfirmation::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
