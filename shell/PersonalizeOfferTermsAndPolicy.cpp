#include "shell/PersonalizeOfferTermsAndPolicy.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/PersonalizeChoice.h"
#include "shell/TermsAndPolicyConfirmation.h"
#include "shell/UIAudioController.h"

namespace tessivo {

void PersonalizeOfferTermsAndPolicy::OnEnable()
{
    const bool on = PersonalizeChoice::Status();
    Toggle* yes = PersonalizeOn.Get(Owner());
    Toggle* no = Personalizeoff.Get(Owner());
    if (yes)
        yes->SetIsOnWithoutNotify(on);
    if (no)
        no->SetIsOnWithoutNotify(!on);
    if (yes)
        m_connections.Add(yes->OnValueChanged, [this](bool) { OnPersonalizeAccept(); });
    if (no)
        m_connections.Add(no->OnValueChanged, [this](bool) { OnDeniedPersonalize(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonClick(); });
    PersonalizeChoice::Links(m_connections, *this, m_privacy, m_terms);
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] {
        const Toggle* yes = PersonalizeOn.Get(Owner());
        const Toggle* no = Personalizeoff.Get(Owner());
        return nlohmann::json { { "PersonalizeOn", yes && yes->IsOn() }, { "Personalizeoff", no && no->IsOn() } };
    });
}

void PersonalizeOfferTermsAndPolicy::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
}

void PersonalizeOfferTermsAndPolicy::OnPersonalizeAccept()
{
    const Toggle* yes = PersonalizeOn.Get(Owner());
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
    if (Toggle* yes = PersonalizeOn.Get(Owner()))
        yes->SetIsOnWithoutNotify(true);
    if (Toggle* no = Personalizeoff.Get(Owner()))
        no->SetIsOnWithoutNotify(false);
}

void PersonalizeOfferTermsAndPolicy::OnCloseButtonClick()
{
    ButtonPair::Press(*this, "OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay);
}

const PropertyTable& PersonalizeOfferTermsAndPolicy::Properties()
{
    using P = PropertyOf<PersonalizeOfferTermsAndPolicy>;
    using T = PersonalizeOfferTermsAndPolicy;
    static const PropertyTable table {
        P::Path("PersonalizeOn", &T::PersonalizeOn),
        P::Path("Personalizeoff", &T::Personalizeoff),
        P::Path("closeButton", &T::m_close),
        P::Path("privacyPolicy", &T::m_privacy),
        P::Path("termsOfService", &T::m_terms),
    };
    return table;
}

} // namespace tessivo
