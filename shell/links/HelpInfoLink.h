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

class RecordingHelpInfoLink : public HelpInfoLink {
public:
    void SetCurrentHelpDetails(int helpNo, GameObject* target, GameObject*, bool isHandShow) override
    {
        shownHelp = helpNo;
        pointedAt = target;
        hand = isHandShow;
    }
    void OnSkipButton() override { ++skips; }
    int shownHelp = -1;
    GameObject* pointedAt = nullptr;
    bool hand = false;
    int skips = 0;
};

} // namespace tessivo
