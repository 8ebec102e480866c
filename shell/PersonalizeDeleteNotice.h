#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/BackVeto.h"
#include "shell/ErasureRoutine.h"


namespace tessivo {

class Button;
class Text;

// "PersonalizeDeleteNotice": opened by the menu while a request is pending;
// only the cancellation or quitting (the back key) lead away.
class PersonalizeDeleteNotice final : public ErasureRoutine, public BackVeto {
public:
    Link<Text> EraseDate;
    bool OnCancelErase = false;

    PersonalizeDeleteNotice();

    void OnEraseCancelButtonClick();
    bool OnBackButton() override;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    Link<Button> m_cancel;
};

} // namespace tessivo
