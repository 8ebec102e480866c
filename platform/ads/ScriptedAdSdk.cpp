/*
 * Plays an ad network and its consent side from a script, so that ad flows run without a real
 * network. Each load or show takes the next step of its format's list, and answers go through the
 * after callback with the step's delay. Calls are recorded as they are made, and an optional
 * presenter draws the strip and the card. Banners and ads keep a reference to the SDK, which must
 * outlive them. The consent class works the same way, from a named profile instead of a list of
 * steps.
 */
#include "platform/ads/ScriptedAdSdk.h"

#include "core/Files.h"
#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tessivo {

namespace {

// House and FromJson loop over this list, so a format missing here would get no loads from either.
constexpr ScriptedAdSdk::Format kFormats[] = { ScriptedAdSdk::Format::Banner, ScriptedAdSdk::Format::Interstitial,
                                               ScriptedAdSdk::Format::Rewarded };

std::size_t At(ScriptedAdSdk::Format format) { return static_cast<std::size_t>(format); }

// Gives the entry at the cursor and repeats the last one when the list runs out: with two entries,
// four calls give the first, then the second three times. The cursor still counts on to 4, which
// Load relies on for its serial numbers. An empty list gives a default entry and leaves the cursor
// alone.
template <typename T> T Next(const std::vector<T>& list, std::size_t& at)
{
    if (list.empty())
        return T {};
    const T entry = list[std::min(at, list.size() - 1)];
    ++at;
    return entry;
}

class ScriptedBanner final : public BannerView {
public:
    ScriptedBanner(ScriptedAdSdk& sdk, AdSize size) : m_sdk(sdk), m_size(size) {}

    void LoadAd(const AdRequest& request) override
    {
        m_sdk.Record({ "load", "banner", request.extras });
        const ScriptedAdSdk::LoadStep load = m_sdk.NextLoad(ScriptedAdSdk::Format::Banner);
        const auto generation = ++m_generation;
        m_sdk.after()(load.latency, [this, token = std::weak_ptr<int>(m_token), load, generation] {
            // The token has to be tested first: once the banner is gone, reading m_generation
            // through this would touch freed memory.
            if (token.expired() || generation != m_generation)
                return; // destroyed or asked again meanwhile
            // For a banner, a step that is not ok and has no error text still reports a failure,
            // unlike a full-screen load, which then reports neither an ad nor an error.
            if (!load.error.empty() || !load.ok) {
                if (onLoadFailed)
                    onLoadFailed({ "scripted", 3, load.error.empty() ? "No fill." : load.error });
                return;
            }
            // Must be set before Show, which does nothing until a load has arrived. The strip is
            // up before onLoaded runs, so a caller that wants it hidden can call Hide from there.
            m_loaded = true;
            Show(); // a fresh banner shows itself
            if (onLoaded)
                onLoaded();
        });
    }
    void Show() override
    {
        // A Show before the load is not recorded, whereas Hide is recorded in either state.
        if (!m_loaded)
            return;
        m_sdk.Record({ "banner.show", "banner", {} });
        if (auto* presenter = m_sdk.presenter())
            presenter->ShowStrip(true);
    }
    void Hide() override
    {
        m_sdk.Record({ "banner.hide", "banner", {} });
        if (auto* presenter = m_sdk.presenter())
            presenter->ShowStrip(false);
    }
    void Destroy() override
    {
        // Moving the generation on drops a load still in flight.
        ++m_generation;
        m_loaded = false;
        if (auto* presenter = m_sdk.presenter())
            presenter->ShowStrip(false);
    }
    std::optional<ResponseInfo> GetResponseInfo() const override
    {
        if (!m_loaded)
            return std::nullopt;
        // The number counts loads and destroys alike: the first load is scripted-banner-1, and
        // after a Destroy the next one is scripted-banner-3.
        return ResponseInfo { "scripted-banner-" + std::to_string(m_generation), "ScriptedAdapter" };
    }

private:
    ScriptedAdSdk& m_sdk;
    AdSize m_size;
    bool m_loaded = false;
    unsigned m_generation = 0;
    std::shared_ptr<int> m_token = std::make_shared<int>(0); // a load answered after the banner went is dropped
};

// Must be owned by a shared_ptr, as Load makes it, because Show calls shared_from_this. The timers
// and the card's close handler hold that pointer, so a shown ad stays alive for them even when its
// owner lets go.
class ScriptedFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<ScriptedFullScreenAd> {
public:
    ScriptedFullScreenAd(ScriptedAdSdk& sdk, ScriptedAdSdk::Format format, int serial)
        : m_sdk(sdk), m_format(format), m_serial(serial)
    {
    }

    bool CanShowAd() const override { return !m_used; }
    void Show(std::function<void(int)> onReward) override
    {
        m_sdk.Record({ "show", ScriptedAdSdk::Name(m_format), {} });
        // Also refuses an ad that was destroyed unshown. No show step is used up, so the script
        // stays in step with real shows.
        if (m_used) {
            Raise(events.failedToShow, std::string("The ad has already been shown."));
            return;
        }
        // Set before the outcome is known, so a show that fails uses up the ad as well.
        m_used = true;
        m_show = m_sdk.NextShow(m_format);
        m_onReward = std::move(onReward);
        if (!m_show.fails.empty()) {
            Raise(events.failedToShow, m_show.fails);
            return;
        }
        if (!m_show.opens)
            return; // the network never answers
        auto self = shared_from_this();
        const bool rewarded = m_format == ScriptedAdSdk::Format::Rewarded;
        if (auto* presenter = m_sdk.presenter())
            presenter->OpenCard(rewarded, rewarded ? m_show.countdown : 0, [self] { self->Close(); });
        // The handlers are looked up when this runs, not when Show is called, so one set in
        // between is still raised.
        m_sdk.after()(0, [self] {
            if (self->events.opened)
                self->events.opened();
            if (self->events.impression)
                self->events.impression();
        });
        // The reward falls due when the countdown ends, and only if the card is still open. With a
        // countdown of 5 and a close at 3, the player gets nothing.
        if (rewarded && m_show.reward == ScriptedAdSdk::ShowStep::Reward::Before)
            m_sdk.after()(m_show.countdown, [self] {
                if (!self->m_closed)
                    self->Reward();
            });
        // A negative time sets no timer: the card then waits for the presenter to close it, and
        // without a presenter it stays open.
        if (m_show.close >= 0)
            m_sdk.after()(m_show.close, [self] { self->Close(); });
    }
    // Only bars a later Show; a show under way keeps its card and timers.
    void Destroy() override { m_used = true; }
    std::optional<ResponseInfo> GetResponseInfo() const override
    {
        return ResponseInfo { std::string("scripted-") + ScriptedAdSdk::Name(m_format) + "-" + std::to_string(m_serial),
                              "ScriptedAdapter" };
    }

private:
    template <typename F, typename... A> void Raise(const F& event, A... args)
    {
        // Copies the handler and its arguments, so the call does not depend on the ad still being
        // there.
        if (event)
            m_sdk.after()(0, [event, args...] { event(args...); });
    }
    void Reward()
    {
        // Pays at most once, and not at all when the caller gave no reward handler.
        if (m_rewarded || !m_onReward)
            return;
        m_rewarded = true;
        m_onReward(10);
    }
    void Close()
    {
        if (m_closed)
            return;
        // Both the player and the timer can close the card. The flag is set before the presenter
        // is called, so a close that comes back from CloseCard does nothing.
        m_closed = true;
        if (auto* presenter = m_sdk.presenter())
            presenter->CloseCard();
        if (events.closed)
            events.closed();
        // Here the reward follows the closed event, while with Before it comes ahead of it.
        // Callers have to cope with both orders.
        if (m_format == ScriptedAdSdk::Format::Rewarded && m_show.reward == ScriptedAdSdk::ShowStep::Reward::After)
            Reward();
    }

    ScriptedAdSdk& m_sdk;
    ScriptedAdSdk::Format m_format;
    int m_serial;
    ScriptedAdSdk::ShowStep m_show;
    std::function<void(int)> m_onReward;
    bool m_used = false, m_closed = false, m_rewarded = false;
};

ScriptedAdSdk::LoadStep ParseLoad(const nlohmann::json& j)
{
    ScriptedAdSdk::LoadStep load;
    load.latency = j.value("latency", 0.0);
    load.error = j.value("error", std::string());
    // An error text wins over "ok": true. An empty object is neither ok nor an error, which for a
    // full-screen ad plays a network that answers with nothing.
    load.ok = load.error.empty() && j.value("ok", false);
    return load;
}

ScriptedAdSdk::ShowStep ParseShow(const nlohmann::json& j)
{
    ScriptedAdSdk::ShowStep show;
    show.opens = j.value("opens", true);
    show.fails = j.value("fails", std::string());
    const std::string reward = j.value("reward", std::string("before"));
    // Any word other than "after" or "none" counts as "before", a misspelt one too. An empty
    // object thus opens, pays at once and does not close by itself.
    show.reward = reward == "after" ? ScriptedAdSdk::ShowStep::Reward::After
        : reward == "none"          ? ScriptedAdSdk::ShowStep::Reward::None
                                    : ScriptedAdSdk::ShowStep::Reward::Before;
    show.countdown = j.value("countdown", 0.0);
    show.close = j.value("close", -1.0);
    return show;
}

} // namespace

// These names are both the labels in the record and the format keys of a JSON script, so changing
// one breaks existing scripts.
const char* ScriptedAdSdk::Name(Format format)
{
    switch (format) {
    case Format::Banner: return "banner";
    case Format::Interstitial: return "interstitial";
    case Format::Rewarded: return "rewarded";
    }
    return "";
}

ScriptedAdSdk::Script ScriptedAdSdk::None()
{
    Script script;
    script.startOk = false; // no network: the start reports no status
    return script;
}

ScriptedAdSdk::Script ScriptedAdSdk::House()
{
    Script script;
    // One step is enough, since Next repeats it for each later load.
    for (Format format : kFormats)
        script.loads[At(format)] = { LoadStep { 0.5, true, {} } };
    // The player closes the card; a video pays once its countdown has run out.
    script.shows[At(Format::Interstitial)] = { ShowStep {} };
    ShowStep video;
    video.countdown = 5;
    script.shows[At(Format::Rewarded)] = { video };
    return script;
}

// Throws on a script that is not an object and on values of the wrong type, so a direct caller has
// to catch; FromFile does so itself.
ScriptedAdSdk::Script ScriptedAdSdk::FromJson(const nlohmann::json& json)
{
    Script script;
    if (!json.is_object())
        throw std::runtime_error("the script is not an object");
    if (auto start = json.find("start"); start != json.end()) {
        // When start is a list, only its last entry counts.
        const nlohmann::json& s = start->is_array() ? start->back() : *start;
        script.startDelay = s.value("delay", 0.0);
        script.startOk = s.value("ok", true);
    }
    for (Format format : kFormats) {
        auto f = json.find(Name(format));
        if (f == json.end())
            continue;
        // A missing list reads as empty. Loads of that format then fail with NextLoad's error, and
        // shows get a default step.
        for (const auto& load : f->value("load", nlohmann::json::array()))
            script.loads[At(format)].push_back(ParseLoad(load));
        for (const auto& show : f->value("show", nlohmann::json::array()))
            script.shows[At(format)].push_back(ParseShow(show));
    }
    script.consent = json.value("consent", std::string("not-required"));
    return script;
}

ScriptedAdSdk::Script ScriptedAdSdk::FromFile(const std::string& path)
{
    try {
        const auto text = Files::Read(path);
        // Thrown inside the try so that an unreadable file, bad JSON and a bad script all end in
        // the same warning and the same fallback.
        if (!text)
            throw std::runtime_error("it cannot be read");
        return FromJson(nlohmann::json::parse(*text));
    } catch (const std::exception& error) {
        Log::Warning("ads: the script ", path, " is not usable (", error.what(), "); no ad network");
        return None();
    }
}

// The presenter may be null; it is tested before each use.
ScriptedAdSdk::ScriptedAdSdk(Script script, After after, Presenter* presenter)
    : m_script(std::move(script)), m_after(std::move(after)), m_presenter(presenter)
{
}

void ScriptedAdSdk::Initialize(std::function<void(std::optional<InitializationStatus>)> done)
{
    Record({ "initialize", "", {} });
    // Copied out so that the answer does not need this object when it runs.
    const bool ok = m_script.startOk;
    m_after(m_script.startDelay, [done = std::move(done), ok] {
        if (ok)
            done(InitializationStatus { { { "ScriptedAdapter", true } } });
        else
            done(std::nullopt);
    });
}

AdSize ScriptedAdSdk::AnchoredAdaptiveBannerSize(int widthDp, bool portrait) const
{
    return { widthDp, portrait ? 50 : 32 };
}

std::unique_ptr<BannerView> ScriptedAdSdk::CreateBanner(const std::string&, AdSize size)
{
    Record({ "banner.create", "banner", {} });
    return std::make_unique<ScriptedBanner>(*this, size);
}

void ScriptedAdSdk::Load(Format format, const std::string&, const AdRequest& request, FullScreenLoaded done)
{
    Record({ "load", Name(format), request.extras });
    // The step is taken at the request, not at the answer, so overlapping loads keep the script's
    // order. If the first takes 2 and the second 0.5, the second answers first but still with its
    // own step.
    const LoadStep load = NextLoad(format);
    // Read after NextLoad has moved the cursor on, so the first ad is number 1.
    const int serial = static_cast<int>(m_loadAt[At(format)]);
    m_after(load.latency, [this, format, load, serial, done = std::move(done)] {
        if (!load.error.empty())
            done(nullptr, LoadAdError { "scripted", 3, load.error });
        else if (!load.ok)
            done(nullptr, std::nullopt);
        else
            done(std::make_shared<ScriptedFullScreenAd>(*this, format, serial), std::nullopt);
    });
}

ScriptedAdSdk::LoadStep ScriptedAdSdk::NextLoad(Format format)
{
    LoadStep none;
    none.ok = false;
    none.error = "No ad to show.";
    const auto& list = m_script.loads[At(format)];
    // An empty list has to fail with a message here; Next alone would give a default step.
    return list.empty() ? none : Next(list, m_loadAt[At(format)]);
}

ScriptedAdSdk::ShowStep ScriptedAdSdk::NextShow(Format format)
{
    return Next(m_script.shows[At(format)], m_showAt[At(format)]);
}

ScriptedConsentSdk::ScriptedConsentSdk(std::string profile, ScriptedAdSdk::After after)
    : m_profile(std::move(profile)), m_after(std::move(after))
{
}

// The callers below change their state before this, so done already sees the new status when it
// runs.
void ScriptedConsentSdk::Later(FormDone done, std::optional<FormError> error)
{
    m_after(0, [done = std::move(done), error] { done(error); });
}

void ScriptedConsentSdk::Update(FormDone done)
{
    ++updates;
    // Returns before any state changes, so a failed refresh keeps the consent known so far.
    if (m_profile == "refresh-error") {
        Later(std::move(done), FormError { 1, "Consent information could not be refreshed." });
        return;
    }
    // Every other profile name counts as required, "dismissed" and "privacy-form-error" included.
    const bool required = m_profile != "not-required";
    // Consent once obtained outlasts later updates until Reset. Under a required profile the first
    // Update gives Required and no ad requests; after the form, another Update keeps Obtained and
    // allows them.
    if (m_status != Status::Obtained)
        m_status = required ? Status::Required : Status::NotRequired;
    m_canRequest = !required || m_status == Status::Obtained;
    m_privacy = required ? PrivacyOptions::Required : PrivacyOptions::NotRequired;
    Later(std::move(done), std::nullopt);
}

void ScriptedConsentSdk::LoadAndShowConsentFormIfRequired(FormDone done)
{
    if (m_status == Status::Required) {
        ++consentForms;
        // A dismissed form leaves the status at Required and reports no error, so the next call
        // shows and counts it again.
        if (m_profile != "dismissed") {
            m_status = Status::Obtained;
            m_canRequest = true;
        }
    }
    Later(std::move(done), std::nullopt);
}

void ScriptedConsentSdk::ShowPrivacyOptionsForm(FormDone done)
{
    // Only counted: the form changes neither the status nor whether ads may be requested.
    ++privacyForms;
    if (m_profile == "privacy-form-error")
        Later(std::move(done), FormError { 2, "The privacy options form could not be loaded." });
    else
        Later(std::move(done), std::nullopt);
}

void ScriptedConsentSdk::Reset()
{
    // Drops an obtained consent too, so the next successful Update decides from the profile again.
    // The form and update counts keep running.
    m_status = Status::Unknown;
    m_canRequest = false;
}

} // namespace tessivo
