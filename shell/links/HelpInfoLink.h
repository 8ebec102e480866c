#pragma once

namespace tessivo {

class GameObject;

// The one-page help tip ("HelpInfoPopup") while it is open; its component
// provides itself. The home screen points it at the customise button.
class HelpInfoLink {
public:
    virtual ~HelpInfoLink() = default;
    virtual void SetCurrentHelpDetails(int helpNo, GameObject* target, GameObject* landscapeTarget, bool isHandShow) = 0;
    virtual void OnSkipButton() = 0;
};

} // namespace tessivo
