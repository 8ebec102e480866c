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

// "PersonalizeDeleteNotice": opened by the menu while a request is pending;
// only the cancellation or quitting (the back key) lead away.
class PersonalizeDeleteNotice final : public ErasureRoutine, public BackVeto {
public:
    Link<Text> EraseDate;
    bool OnCancelErase = false;

    void OnEraseCancelButtonClick();
    bool OnBackButton() override;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_cancel;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
