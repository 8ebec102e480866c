#pragma once

#include "ads/AdType.h"
#include "core/Event.h"
#include "core/Handle.h"
#include "engine/Component.h"
#include "ads/links/BannerLink.h"

#include <string>
#include <vector>

namespace tessivo {

class GameObject;

// Decides on every change of the screen stack whether the banner shows for
// the screen now on top: hidden at once on screens that must not have it,
// shown half a second after one that may comes on top, when online and ads
// are not removed. It also keeps the strip behind the banner with it and
// tells the screens that lay out around the banner (it is the app's BannerLink).
class BannerAdListener final : public Component, public BannerLink {
public:
    enum class BannerPlace { Bottom = 0, Top = 1, Custom = 2 };
    static BannerAdListener* Instance() { return s_instance; }

    // The banner appeared (true) or went.
    static Event<bool>& BannerAdStatusChangedEvent() { return s_bannerStatusChanged; }

    GameObject* BannerBG = nullptr;
    bool isBannerAdLoaded = false;
    bool requestFlag = false;
    bool isHouseAdShowing = false;
    Ref<GameObject> HouseAds; // our games' strip under the top screen, standing in for the banner offline
    std::vector<std::string> screensForHouseAd { "LevelFailedPopup" };
    static const std::vector<std::string>& screensForHideAd();
    static const std::vector<std::string>& ScreensForHideInLandscape();

    bool isBannerShowing() const override { return m_showing; }
    void OnScreenChangedEvent(bool isSpawn, const std::string& screenName);
    void AdschangeAdStatus();
    void ShowBanner(BannerPlace place);
    void HideBanner();
    bool ScreensForHideInLandscapeOnly(const std::string& screenName) const;
    bool isTutorialHelpShowing() const;

    void OnAdMobInitializeStart();
    void OnAdMobInitializeEnd();
    void OnAdEvent(AdEvent event, AdType type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChangeAdStatus();
    void SpawnHouseAds();

    static inline BannerAdListener* s_instance = nullptr;
    std::string m_localScreenName;
    bool m_localIsSpawn = true;
    bool m_showing = false;
    BannerPlace m_place = BannerPlace::Bottom;
    Connections m_connections;
};

} // namespace tessivo
