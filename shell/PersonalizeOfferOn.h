#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;

// "PersonalizeOfferOn", from the settings while the ads are not personalised:
// turns them on at once.
class PersonalizeOfferOn final : public Component {
public:
    void OnPersonalizeOn();
    void OnCloseButton();
    void PersonalizeOn();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_on, m_close, m_privacy, m_terms;
    Connections m_connections;
};

} // namespace tessivo
