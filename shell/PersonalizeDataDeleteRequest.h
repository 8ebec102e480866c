#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ErasureRoutine.h"

#include <cstdint>

namespace tessivo {

class Button;

// "PersonalizeDataDeleteRequest": the erase button asks the server for the
// date and records the request in the cloud, then the pending screen replaces this one.
class PersonalizeDataDeleteRequest final : public ErasureRoutine {
public:
    void OnEraseMyDataClick();
    void OnCloseButtonClick();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Request();

    Link<Button> m_erase, m_close;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
