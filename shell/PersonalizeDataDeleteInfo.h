#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/BackVeto.h"
#include "shell/ErasureRoutine.h"

#include <cstdint>

namespace tessivo {

class Button;
class Text;

// "PersonalizeDataDeleteInfo": the pending request with its moment; back
// returns to the menu, cancel withdraws the request.
class PersonalizeDataDeleteInfo final : public ErasureRoutine, public BackVeto {
public:
    Link<Text> EraseTimeText;
    bool CancelDataReq = false;

    void OnBackButtonPress();
    void OnBack();
    void OnCancelDataDeleteReq();
    bool OnBackButton() override;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_back, m_cancel;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
    bool m_leaving = false;
};

} // namespace tessivo
