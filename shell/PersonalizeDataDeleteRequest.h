#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ErasureRoutine.h"


namespace tessivo {

class Button;

// "PersonalizeDataDeleteRequest": the erase button asks the server for the
// date and records the request in the cloud, then the pending screen replaces this one.
class PersonalizeDataDeleteRequest final : public ErasureRoutine {
public:
    PersonalizeDataDeleteRequest();

    void OnEraseMyDataClick();
    void OnCloseButtonClick() { Run("OnClose"); }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    void Request();

    Link<Button> m_erase;
};

} // namespace tessivo
