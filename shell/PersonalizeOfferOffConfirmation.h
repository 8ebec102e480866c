#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <cstdint>
#include <string>

namespace tessivo {

class Button;

// "PersonalizeOfferOffConfiration": agreeing turns personalised ads off and
// closes its opener too; going back closes only this screen.
class PersonalizeOfferOffConfirmation final : public Component {
public:
    static constexpr const char* kScreen = "PersonalizeOfferOffConfiration";
    bool IsGoback = true;
    std::string opener; // the screen that opened it, closed after an agree

    void OnAgree();
    void OnGoBack();
    void Agree();
    void GoBack();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_agree, m_goBack;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
