#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;
class LocaleText_uGUI;

// The game's own update prompt, once the store's screen was offered twice for
// a minimum version. Its update button opens the app's store page and leaves
// it open. Where the server allows closing ("GoogleUpdateAppAccess" 1) its
// close button shows after 4 s and the back key closes it; otherwise it says
// the player must update and cannot be closed.
class InappUpdatePopup final : public Component {
public:
    void OnUpdateButtonPressed();
    void OnCloseButtonPressed();

    static const PropertyTable& Properties();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine ShowCloseLater();
    void ApplyDescription();

    Link<Button> m_update;
    Link<Button> m_close;
    Link<LocaleText_uGUI> m_description;
    Connections m_connections;
};

} // namespace tessivo
