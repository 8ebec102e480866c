#pragma once

#include "ads/AdPlacement.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class GameObject;

// "WatchMoreVideosPopup": opened where a video was asked for and none was
// ready. It waits for a load in flight (asking for one when none is) for the
// remote video_ads_loading_time and then plays the video for the placement
// that opened it, or says that no video is available. Reopened after a video
// of its own More, it offers another one.
class WatchMoreVideosPopup final : public ScreenBase {
public:
    WatchMoreVideosPopup();

    static const PropertyTable& Properties();

    Link<GameObject> videoAvailableObj, videoNotAvailableObj, watchMoreVideoTextObj, noVideoAvailableTextObj, LoadingScreen,
        MainContent;

    // Called on the fresh popup, before its opening step.
    void setPlacement(AdPlacement placement, bool isAvailable);
    AdPlacement LastPlacement = AdPlacement::Other;
    bool isVideoAvailable = true;

    void EnableMainMenu();
    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnOkButtonPressed() { Run("OnOkButton"); }
    void OnMoreButtonPressed() { Run("OnMoreButton"); }

    // Opens the popup for a placement with no video ready.
    static WatchMoreVideosPopup* Open(AdPlacement placement, bool isAvailable);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Close();
    void Replace(bool isAvailable);
    bool OnTop() const;
    void OnMoreButton();

    bool m_waiting = false;
};

} // namespace tessivo
