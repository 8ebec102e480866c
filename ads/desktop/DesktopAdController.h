#pragma once

#include "ads/AdController.h"
#include "core/Handle.h"

#include <optional>
#include <string>

namespace tessivo {

class HouseAdCard;

// The desktop has no ad network. By default it has no videos, no
// interstitials and no banner, as a player without one would see. The
// deployment setting "ads" (environment TESSIVO_ADS) set to "house"
// shows the house's own card instead: a rewarded video is always ready and
// pays when its card is closed, and an interstitial is the same card. The
// interstitial pacing counts as it would with a network.
class DesktopAdController final : public AdController {
public:
    enum class Provider { None, House };
    static constexpr const char* ConfigKey = "ads";

    // From the deployment settings; an unknown name is logged and means none.
    static Provider FromSettings();
    // Provides itself unless an ad controller is there already.
    explicit DesktopAdController(Provider provider = FromSettings());
    ~DesktopAdController() override;
    DesktopAdController(const DesktopAdController&) = delete;
    DesktopAdController& operator=(const DesktopAdController&) = delete;

    bool isRewardedAdAvailable() const override;
    bool VideoRequested() const override { return false; }
    void ShowRewardedAd(AdPlacement placement) override;

    void IncreaseAttemptCount() override;
    bool ShowAd(Ads_Location location, bool sessionIncreaseOnly) override;
    bool ShowInterstitialAd() override;
    bool AdShowing() const override;
    bool videoWatchedForThisLevel() const override { return m_videoWatched; }
    void SetVideoWatchedForThisLevel(bool watched) override { m_videoWatched = watched; }

    bool isBannerShowing() const override { return false; }
    Event<bool>& BannerAdStatusChanged() override { return m_bannerChanged; }

    Provider provider() const { return m_provider; }

private:
    bool ShowCard(std::optional<AdPlacement> rewarded);
    void CardClosed(std::optional<AdPlacement> rewarded);

    Provider m_provider;
    Ref<HouseAdCard> m_card;
    std::optional<AdPlacement> m_showing; // the placement of the video on screen
    bool m_interstitial = false;          // the card on screen is an interstitial
    bool m_videoWatched = false;
    std::uint64_t m_dumpId = 0;
    Event<bool> m_bannerChanged;
};

} // namespace tessivo
