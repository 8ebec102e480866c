#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class Text;

// "PersonalizeOfferLegal", from the settings: the maker's line, the policy
// links and the data-request entry (the request, or the pending one).
class PersonalizeLegal final : public ScreenBase {
public:
    PersonalizeLegal();

    static constexpr const char* kMakerKey = "maker_name";
    static constexpr const char* kMakerDefault = "Tessivo Games";
    Link<Text> _currentYearText;

    void OnDataRequestButtonPress() { Run("DataRequest"); }
    void DataRequest();
    void OnCloseButtonClick() { Run("OnClose"); }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
