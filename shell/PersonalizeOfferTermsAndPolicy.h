#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <cstdint>

namespace tessivo {

class Button;
class Toggle;

// "PersonalizeOfferTermsAndPolicy": two toggles from the consent screen; on
// applies at once, off asks for a confirmation first.
class PersonalizeOfferTermsAndPolicy final : public Component {
public:
    static constexpr const char* kScreen = "PersonalizeOfferTermsAndPolicy";
    Link<Toggle> PersonalizeOn;
    Link<Toggle> Personalizeoff;

    void OnPersonalizeAccept();
    void OnDeniedPersonalize();
    void DeniedPersonalizeInvoke();
    void OnBackFromConfirmation();
    void OnCloseButtonClick();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_close, m_privacy, m_terms;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
