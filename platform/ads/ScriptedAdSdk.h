#pragma once

#include "platform/ads/AdSdk.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tessivo {

// An ad network that plays a script: how its start goes, and per format how
// each load and each show goes, the last entry of a list repeating. Without
// a network (provider "none") the start reports no status; the house
// provider is a fixed script whose full-screen ads are the house's own card.
//
//   { "start": { "delay": 0.2, "ok": true },
//     "banner":       { "load": [ { "latency": 1, "ok": true } ] },
//     "interstitial": { "load": [ { "latency": 1, "error": "No fill" } ],
//                       "show": [ { "opens": true, "close": 2 } ] },
//     "rewarded":     { "load": [ { "latency": 2.5, "ok": true } ],
//                       "show": [ { "reward": "before", "countdown": 1, "close": 2 },
//                                 { "fails": "Ad was reused" }, { "opens": false } ] },
//     "consent": "required" }
//
// A load is "ok", fails with "error", or (neither) ends with nothing. A show
// opens (default), fails with a text, or neither; the reward ("before",
// "after" or "none") comes "countdown" seconds after it opens, or just after
// the close; it closes "close" seconds after it opens, or, without one, on
// a tap of the card's close.
class ScriptedAdSdk final : public AdSdk {
public:
    // What the player sees: the full-screen card and the banner's strip.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        // rewarded: a video's card with its countdown (0: none); closeTapped ends it.
        virtual void OpenCard(bool rewarded, double countdown, std::function<void()> closeTapped) = 0;
        virtual void CloseCard() = 0;
        virtual void ShowStrip(bool shown) = 0;
    };
    using After = std::function<void(double seconds, std::function<void()>)>;

    struct LoadStep {
        double latency = 0;
        bool ok = true;
        std::string error; // set: the load fails with it
    };
    struct ShowStep {
        bool opens = true;
        std::string fails;
        enum class Reward { Before, After, None } reward = Reward::Before;
        double countdown = 0;
        double close = -1; // < 0: on a tap of the card's close
    };
    struct Script {
        double startDelay = 0;
        bool startOk = true;
        std::vector<LoadStep> loads[3];
        std::vector<ShowStep> shows[3];
        std::string consent = "not-required";
    };
    struct Call {
        std::string what; // "initialize", "load", "show", "banner.show", ...
        std::string format;
        std::map<std::string, std::string> extras;
    };

    // The script of a file; a broken one is logged and plays no network.
    static Script FromFile(const std::string& path);
    static Script FromJson(const nlohmann::json& json);
    static Script None();
    static Script House();

    ScriptedAdSdk(Script script, After after, Presenter* presenter = nullptr);

    void Initialize(std::function<void(std::optional<InitializationStatus>)> done) override;
    void SetRaiseAdEventsOnMainThread(bool) override {}
    float DeviceScale() const override { return 1; }
    AdSize AnchoredAdaptiveBannerSize(int widthDp, bool portrait) const override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size) override;
    void Load(Format format, const std::string& unitId, const AdRequest& request, FullScreenLoaded done) override;

    const Script& script() const { return m_script; }
    // Every call made of the network, with the request's extras.
    const std::vector<Call>& Calls() const { return m_calls; }
    void Record(Call call) { m_calls.push_back(std::move(call)); }

    // The next entry of a format's list (the last one repeats).
    LoadStep NextLoad(Format format);
    ShowStep NextShow(Format format);
    After& after() { return m_after; }
    Presenter* presenter() const { return m_presenter; }

    static const char* Name(Format format);

private:
    Script m_script;
    After m_after;
    Presenter* m_presenter;
    std::size_t m_loadAt[3] {};
    std::size_t m_showAt[3] {};
    std::vector<Call> m_calls;
};

// The consent side, by profile: "not-required", "required", "dismissed",
// "refresh-error", "privacy-form-error".
class ScriptedConsentSdk final : public ConsentSdk {
public:
    explicit ScriptedConsentSdk(std::string profile, ScriptedAdSdk::After after);

    void Update(FormDone done) override;
    Status ConsentStatus() const override { return m_status; }
    bool CanRequestAds() const override { return m_canRequest; }
    PrivacyOptions PrivacyOptionsRequirement() const override { return m_privacy; }
    void LoadAndShowConsentFormIfRequired(FormDone done) override;
    void ShowPrivacyOptionsForm(FormDone done) override;
    void Reset() override;

    const std::string& profile() const { return m_profile; }
    int updates = 0;
    int consentForms = 0;
    int privacyForms = 0;

private:
    void Later(FormDone done, std::optional<FormError> error);

    std::string m_profile;
    ScriptedAdSdk::After m_after;
    Status m_status = Status::Unknown;
    bool m_canRequest = false;
    PrivacyOptions m_privacy = PrivacyOptions::Unknown;
};

} // namespace tessivo
