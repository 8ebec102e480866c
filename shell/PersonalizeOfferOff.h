#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;

// "PersonalizeOfferOff", from the settings while the ads are personalised:
// turns them off through the confirmation.
class PersonalizeOfferOff final : public Component {
public:
    void OnOffButtonClick();
    void OnCloseButonClick();
    void OnOffClick();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_off, m_close, m_privacy, m_terms;
    Connections m_connections;
};

} // namespace tessivo
