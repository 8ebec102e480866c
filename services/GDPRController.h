#pragma once

#include <string>

namespace tessivo {

// The consent controller as the settings and home screens see it. Until
// consent is built, the desktop shows the cloud identity as it is, has
// personalised ads off and no erasure pending.
class GDPRController {
public:
    virtual ~GDPRController() = default;

    // The form of the player's cloud identity that is shown and copied; empty
    // for an empty identity, the same text every time for the same one.
    virtual std::string GetEncryptedUniqueId(const std::string& uid) = 0;
    // UserGDPR_Data.ads_personalized_status: the player allows personalised ads.
    virtual bool AdsPersonalizedStatus() const = 0;
    // True while an erasure of the player's data the player asked for is pending.
    virtual bool IsDeleteRequestInProcess() const = 0;

    static GDPRController& Fallback();
};

// Tests: a display form that marks what it was given, and the ads choice as set.
class RecordingGDPRController final : public GDPRController {
public:
    std::string GetEncryptedUniqueId(const std::string& uid) override
    {
        ++asked;
        return uid.empty() ? std::string() : "shown-" + uid;
    }
    bool AdsPersonalizedStatus() const override { return adsPersonalized; }
    bool IsDeleteRequestInProcess() const override { return erasing; }

    bool adsPersonalized = false;
    bool erasing = false;
    int asked = 0;
};

} // namespace tessivo
