#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class Button;
class LocaleText_uGUI;

// The game's own update prompt, once the store's screen was offered twice for
// a minimum version. Its update button opens the app's store page and leaves
// it open. Where the server allows closing ("GoogleUpdateAppAccess" 1) its
// close button shows after 4 s and the back key closes it; otherwise it says
// the player must update and cannot be closed.
class InappUpdatePopup final : public ScreenBase {
public:
    InappUpdatePopup();

    void OnUpdateButtonPressed() { Run("OnUpdateButton"); }
    void OnCloseButtonPressed() { Run("OnCloseButton"); }

    static const PropertyTable& Properties();

protected:
    void Start() override;

private:
    Routine ShowCloseLater();
    void ApplyDescription();

    Link<Button> m_close; // shown after a while where closing is allowed
    Link<LocaleText_uGUI> m_description;
};

} // namespace tessivo
