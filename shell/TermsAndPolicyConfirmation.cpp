#include "shell/TermsAndPolicyConfirmation.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/ButtonPair.h"
#include "shell/PersonalizeChoice.h"
#include "shell/PersonalizeOfferTermsAndPolicy.h"
#include "shell/StackManager.h"

namespace tessivo {

void TermsAndPolicyConfirmation::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_agree, [this] { OnAgree(); });
    ButtonPair::Bind(m_connections, *this, m_goBack, [this] { OnGoBack(); });
}

void TermsAndPolicyConfirmation::OnDisable()
{
    m_connections.Clear();
    if (!OnAgreeClick)
        if (PersonalizeOfferTermsAndPolicy* terms = TermsAndPolicyObj.Get())
            terms->OnBackFromConfirmation(); // not confirmed: the toggles show the choice as it stands
}

void TermsAndPolicyConfirmation::OnAgree() { ButtonPair::Press(*this, "Agree", [this] { Agree(); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay); }

void TermsAndPolicyConfirmation::OnGoBack() { ButtonPair::Press(*this, "GoBack", [this] { GoBack(); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay); }

void TermsAndPolicyConfirmation::Agree()
{
    PersonalizeChoice::Write(false, { .store = true, .cloud = false, .adsReRead = true });
    OnAgreeClick = true;
    PersonalizeChoice::Close(Owner().Name());
    PersonalizeChoice::Close(PersonalizeOfferTermsAndPolicy::kScreen);
}

void TermsAndPolicyConfirmation::GoBack() { PersonalizeChoice::Close(Owner().Name()); }

const PropertyTable& TermsAndPolicyConfirmation::Properties()
{
    using P = PropertyOf<TermsAndPolicyConfirmation>;
    static const PropertyTable table {
        P::Path("agree", &TermsAndPolicyConfirmation::m_agree),
        P::Path("goBack", &TermsAndPolicyConfirmation::m_goBack),
    };
    return table;
}

} // namespace tessivo
