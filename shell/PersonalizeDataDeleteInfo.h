#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/BackVeto.h"
#include "shell/ErasureRoutine.h"


namespace tessivo {

class Button;
class Text;

// "PersonalizeDataDeleteInfo": the pending request with its moment; back
// returns to the menu, cancel withdraws the request.
class PersonalizeDataDeleteInfo final : public ErasureRoutine, public BackVeto {
public:
    Link<Text> EraseTimeText;
    bool CancelDataReq = false;

    PersonalizeDataDeleteInfo();

    void OnBackButtonPress() { Run("OnBack"); }
    void OnBack();
    void OnCancelDataDeleteReq();
    bool OnBackButton() override;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    Link<Button> m_cancel;
    bool m_leaving = false;
};

} // namespace tessivo
