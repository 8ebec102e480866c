#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <string>

namespace tessivo {

class Image;
class Text;

// "RedirectHouseAdPopup" and "RedirectionWarningScreen": asks whether to visit
// one of our other games in the store. The opener sets GameId right after
// opening it; the banner is looked up a moment later so that it is in place.
class RedirectToStorePopup final : public ScreenBase {
public:
    RedirectToStorePopup();

    std::string GameId;

    // An app known by its banner and store link rather than by a catalogue id;
    // a GameId set as well wins.
    void ShowApp(std::string banner, std::string storeLink);
    void SetBanner();
    void OnYesButtonClick() { Run("OnYesButton"); }
    void OnLaterButtonClick() { Run("OnLaterButton"); }
    void OpenClickedBannerURL();

    const std::string& ShownBanner() const { return m_shownBanner; }
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    Link<Image> bannerImage;
    Link<Text> txtredirect;
    std::string m_shownBanner; // the banner file shown, empty for none
    std::string m_appBanner, m_appLink;
};

// Offline, opens "no connection" and says so: the taps that lead to a store page ask this first.
bool SaidNoConnection();

void RegisterSpotAdComponents();

} // namespace tessivo
