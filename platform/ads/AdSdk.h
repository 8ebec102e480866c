#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tessivo {

// Our layer over an ad network: what the ad controller needs of one, and no
// more. Callbacks may come from any thread; the controller moves each to the
// main loop's next frame before it touches state.

struct AdRequest {
    std::map<std::string, std::string> extras; // e.g. "npa" = "1"
};

struct LoadAdError {
    std::string domain;
    int code = 0;
    std::string message;
};

struct ResponseInfo {
    std::string responseId;
    std::string adapterClassName;
};

struct AdSize {
    int width = 0;
    int height = 0;
};

struct AdValue {
    std::string currencyCode;
    long long valueMicros = 0;
};

// What the network reports once it has started: the adapters it brought up.
struct InitializationStatus {
    std::map<std::string, bool> adapters;
};

// The life-cycle events a full-screen ad (interstitial or rewarded video) or a
// banner raises. Unset ones are not raised.
struct AdEvents {
    std::function<void()> opened, closed, impression, click;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const AdValue&)> paid;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

    // Loaded is raised for every load, the network's own refreshes too.
    std::function<void()> onLoaded;
    std::function<void(const LoadAdError&)> onLoadFailed;
    AdEvents events; // opened/closed: the banner's full-screen content
};

// An interstitial or a rewarded video once loaded.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    // onReward is raised (rewarded videos only) when the player has earned it.
    virtual void Show(std::function<void(int amount)> onReward) = 0;
    virtual void Destroy() = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;
    AdEvents events;
};

// A load ends with an ad, an error, or (a broken network) neither.
using FullScreenLoaded = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;

class AdSdk {
public:
    enum class Format { Banner, Interstitial, Rewarded };

    virtual ~AdSdk() = default;
    // The completion gets a status, or none when the start failed.
    virtual void Initialize(std::function<void(std::optional<InitializationStatus>)> done) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool on) = 0;
    virtual float DeviceScale() const = 0;
    virtual AdSize AnchoredAdaptiveBannerSize(int widthDp, bool portrait) const = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size) = 0; // bottom of the screen
    virtual void Load(Format format, const std::string& unitId, const AdRequest& request, FullScreenLoaded done) = 0;
};

// The consent side of the network.
struct FormError {
    int code = 0;
    std::string message;
};
using FormDone = std::function<void(std::optional<FormError>)>;

class ConsentSdk {
public:
    enum class Status { Unknown, NotRequired, Required, Obtained };
    enum class PrivacyOptions { Unknown, NotRequired, Required };

    virtual ~ConsentSdk() = default;
    virtual void Update(FormDone done) = 0; // refresh the consent information
    virtual Status ConsentStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
    virtual PrivacyOptions PrivacyOptionsRequirement() const = 0;
    virtual void LoadAndShowConsentFormIfRequired(FormDone done) = 0;
    virtual void ShowPrivacyOptionsForm(FormDone done) = 0;
    virtual void Reset() = 0;
};

} // namespace tessivo
