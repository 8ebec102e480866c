#pragma once

#include "core/Event.h"

namespace tessivo {

// The banner ad's state: screens lift their bottom row above a shown banner.
// Without an ad controller no banner ever shows.
class BannerLink {
protected:
    static inline Event<bool> s_bannerStatusChanged;

public:
    virtual ~BannerLink() = default;
    static inline Sink<bool> BannerAdStatusChanged { s_bannerStatusChanged };
    virtual bool isBannerShowing() const = 0;
};

class RecordingBannerLink : public BannerLink {
public:
    bool isBannerShowing() const override { return showing; }
    void Show(bool on)
    {
        showing = on;
        s_bannerStatusChanged.Invoke(on);
    }
    bool showing = false;
};

} // namespace tessivo
