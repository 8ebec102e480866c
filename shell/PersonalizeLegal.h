#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;
class Text;

// "PersonalizeOfferLegal", from the settings: the maker's line, the policy
// links and the data-request entry (the request, or the pending one).
class PersonalizeLegal final : public Component {
public:
    static constexpr const char* kMakerKey = "maker_name";
    static constexpr const char* kMakerDefault = "Tessivo Games";
    Link<Text> _currentYearText;

    void OnDataRequestButtonPress();
    void DataRequest();
    void OnCloseButtonClick();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_request, m_close, m_privacy, m_terms;
    Connections m_connections;
};

} // namespace tessivo
