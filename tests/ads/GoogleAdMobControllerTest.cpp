/*
 * Runs the ad controller through consent, loading and showing, and checks both what it asks of the
 * network and what reaches the listeners. A test takes a JSON script, usually from Ready(), and
 * gives it to Start() or Loaded(), which build the ads over it; Step() then moves the clock.
 * Results come from the calls the network recorded and from the outcomes counted per placement.
 * Tests that loop over cases end each one with Stop(), while the settings, the counts and
 * RewardedAdListener's static state carry on into the next case.
 */
#include "ads/scene/GoogleAdMobController.h"

#include "AdsFixture.h"
#include "ads/InterstitalAdListener.h"
#include "ads/RewardedAdListener.h"
#include "ads/scene/BannerAdListener.h"
#include "services/links/AnalyticsLink.h"
#include "services/GDPRController.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>

namespace tessivo::test {
namespace {

// A run of the ads over a scripted network: the consent screen's answer, the
// network's script and the clock are the test's.
class AdsTest : public AdsFixture {
protected:
    // The services are provided and the listeners connected here, so both are in place before a
    // test builds the ads with Start().
    AdsTest()
    {
        provided.Provide<AnalyticsLink>(analytics).Provide<GDPRController>(gdpr);
        completed = Connection(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { ++paid[p]; });
        failed = Connection(RewardedAdListener::OnAdVideoFailed, [this](AdPlacement p) { ++failures[p]; });
    }

    // Starts the ads over this script, the consent screen accepted.
    GoogleAdMobController& Start(nlohmann::json script, bool accepted = true)
    {
        MakeAds(script, "tessivo-ads-script.json", accepted);
        Frame();
        return ads->controller();
    }
    void Stop() { Unmake(); }
    // Calls made of the network, as "what format".
    std::vector<std::string> Calls(const std::string& what) const
    {
        std::vector<std::string> calls;
        for (const auto& call : ads->sdk().Calls())
            if (call.what == what)
                calls.push_back(call.format);
        return calls;
    }
    // Each load of the format overwrites the answer, so the latest one wins. Empty means either
    // that the latest load carried no "npa" extra or that the format was never loaded; a caller
    // who must tell these apart has to check for a load as well.
    std::optional<std::string> LastNpa(const std::string& format) const
    {
        std::optional<std::string> npa;
        for (const auto& call : ads->sdk().Calls())
            if (call.what == "load" && call.format == format) {
                auto it = call.extras.find("npa");
                npa = it == call.extras.end() ? std::optional<std::string>() : it->second;
            }
        return npa;
    }
    // A network where everything works: it starts after 0.1 s and loads take 0.2 s. The single
    // load entry of a format also serves its later loads, which the tests of reloading rely on.
    // Only the rewarded shows can be passed in; other parts are changed in the returned script
    // before it is handed over.
    static nlohmann::json Ready(nlohmann::json rewardedShows = nlohmann::json::array({ { { "close", 2 } } }))
    {
        return { { "start", { { "delay", 0.1 } } },
                 { "banner", { { "load", { { { "latency", 0.2 }, { "ok", true } } } } } },
                 { "interstitial", { { "load", { { { "latency", 0.2 }, { "ok", true } } } }, { "show", { { { "close", 1 } } } } } },
                 { "rewarded", { { "load", { { { "latency", 0.2 }, { "ok", true } } } }, { "show", rewardedShows } } } };
    }
    // Accepted, started and with every format loaded (rewarded at 3 s, interstitial at 6 s after the start).
    GoogleAdMobController& Loaded(nlohmann::json script = Ready())
    {
        GoogleAdMobController& controller = Start(std::move(script));
        // Long enough even if every wait adds up: 0.5 s before the start, 0.1 s to start, 6 s to
        // the interstitial and 0.2 s for its load make 6.8 s.
        Step(7.5);
        return controller;
    }

    RecordingAnalyticsLink analytics;
    RecordingGDPRController gdpr;
    std::map<AdPlacement, int> paid, failures;
    // Declared after the counts their handlers write to, so they are destroyed, and thereby
    // disconnected, before the maps go.
    Connection completed, failed;
};

TEST_F(AdsTest, NothingReachesEitherNetworkBeforeTheConsentScreenIsAccepted)
{
    GoogleAdMobController& controller = Start(Ready(), false);
    controller.InitAdmob(); // refused, even asked directly
    Step(2);
    EXPECT_TRUE(ads->sdk().Calls().empty());
    EXPECT_EQ(ads->consentSdk().updates, 0);

    // Accepting begins the wait: 0.4 s later nothing has started, at 0.6 s one start has been
    // made. The 8 s after that cover all three loads, whose order is checked too.
    Accept();
    Step(0.4);
    EXPECT_TRUE(Calls("initialize").empty()) << "the start waits half a second";
    Step(0.2);
    EXPECT_EQ(Calls("initialize").size(), 1u);
    EXPECT_GE(ads->consentSdk().updates, 1);
    Step(8);
    EXPECT_EQ(Calls("load"), (std::vector<std::string> { "banner", "rewarded", "interstitial" }));
}

TEST_F(AdsTest, TheConsentProfilesDecideTheStartAndTheNonPersonalisedExtra)
{
    // Without personalisation the extra is "1", with it "0", and it is left out altogether where a
    // consent form was shown and the ads started. A dismissed form leaves the ads unstarted.
    const struct {
        const char* profile;
        bool personalised;
        bool started;
        std::optional<std::string> npa;
        int consentForms;
    } cases[] = {
        { "not-required", false, true, "1", 0 },
        { "not-required", true, true, "0", 0 },
        { "required", false, true, std::nullopt, 1 },
        { "refresh-error", false, true, "1", 0 }, // started without the consent step
        { "dismissed", false, false, std::nullopt, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + (c.personalised ? " personalised" : ""));
        gdpr.adsPersonalized = c.personalised;
        nlohmann::json script = Ready();
        script["consent"] = c.profile;
        GoogleAdMobController& controller = Loaded(script);
        EXPECT_EQ(Calls("initialize").size(), c.started ? 1u : 0u) << "two starts asked, one made";
        EXPECT_EQ(controller.IsInitialized, c.started);
        // Without a start there is no load, and LastNpa() would return empty for that reason
        // alone, so the comparison would prove nothing.
        if (c.started) {
            EXPECT_EQ(LastNpa("rewarded"), c.npa);
            EXPECT_EQ(LastNpa("interstitial"), c.npa);
        }
        EXPECT_EQ(ads->consentSdk().consentForms, c.consentForms);
        Stop();
    }
}

TEST_F(AdsTest, AFailingPrivacyOptionsFormIsShownWithItsMessage)
{
    nlohmann::json script = Ready();
    script["consent"] = "privacy-form-error";
    GoogleAdMobController& controller = Loaded(script);
    EXPECT_TRUE(ads->consent().privacyButton());
    // The button is offered although the form behind it cannot load; the failure shows only once
    // the form is asked for.
    controller.OpenPrivacyOptions();
    Step(0.1);
    EXPECT_EQ(ads->consent().lastFormError, "The privacy options form could not be loaded.");
}

TEST_F(AdsTest, EachVideoGivesOneOutcomeToItsPlacementAndTheFormatReloads)
{
    // Times count from the show. A countdown of 0.5 earns the reward before the close at 1 s,
    // while a countdown of 2 is cut off by that close. A reward that arrives after the close comes
    // too late and the video counts as failed.
    const struct {
        const char* name;
        nlohmann::json show;
        bool pays;
    } cases[] = {
        { "reward, then close", { { "reward", "before" }, { "countdown", 0.5 }, { "close", 1 } }, true },
        { "closed before the reward", { { "reward", "before" }, { "countdown", 2 }, { "close", 1 } }, false },
        { "no reward", { { "reward", "none" }, { "close", 1 } }, false },
        { "reward after the close", { { "reward", "after" }, { "close", 1 } }, false },
        { "fails to show", { { "fails", "The ad was reused." } }, false },
    };
    int seen = settings.GetInt("TotalAdsSeen", 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts belong to the fixture and survive Stop(), so without this a case would also
        // see the outcomes of the one before it.
        paid.clear(), failures.clear();
        GoogleAdMobController& controller = Loaded(Ready({ c.show }));
        ASSERT_TRUE(controller.isRewardedAdAvailable());
        const auto loads = Calls("load").size();
        controller.ShowRewardedAd(AdPlacement::CoinShopPopup);
        // Covers the close at 1 s and the reload that follows, so the checks below see the outcome
        // and the next video already loaded.
        Step(2.5);
        EXPECT_EQ(paid[AdPlacement::CoinShopPopup], c.pays ? 1 : 0);
        EXPECT_EQ(failures[AdPlacement::CoinShopPopup], c.pays ? 0 : 1);
        EXPECT_FALSE(controller.IsAdOnScreen_rewarded);
        EXPECT_EQ(RewardedAdListener::currentAd, AdPlacement::Other) << "the placement is spent";
        EXPECT_EQ(Calls("load").size(), loads + 1) << "a new video is asked for";
        EXPECT_TRUE(controller.isRewardedAdAvailable());
        EXPECT_EQ(settings.GetInt("TotalAdsSeen", 0), seen + (c.pays ? 1 : 0)) << "completed videos are counted";
        // The stored total carries over between cases, so each one is compared with the total its
        // predecessor left.
        seen = settings.GetInt("TotalAdsSeen", 0);
        Stop();
    }
}

TEST_F(AdsTest, ARepeatedClosePaysNobody)
{
    GoogleAdMobController& controller = Loaded(Ready({ { { "reward", "before" }, { "close", 1 } } }));
    controller.ShowRewardedAd(AdPlacement::ComboPower);
    Step(1.5);
    ASSERT_EQ(paid[AdPlacement::ComboPower], 1);
    // The network reports the close once more.
    RewardedAdListener::iswatchedAdSuccesfully = true;
    // With both flags set again, the controller looks as if a watched video were still on screen.
    // Only the spent placement is left to tell that this close has been paid already.
    controller.IsAdOnScreen_rewarded = true;
    ads->sdk().after()(0, [&] { controller.CheckStatusforAdClosedEvent(); });
    Step(0.1);
    EXPECT_EQ(paid[AdPlacement::ComboPower], 1);
    // The placement has gone back to Other by now, so a second payment could land there instead of
    // on ComboPower; the sum over all other placements would show it.
    int paidOther = 0;
    for (auto& [placement, count] : paid)
        paidOther += placement == AdPlacement::ComboPower ? 0 : count;
    EXPECT_EQ(paidOther, 0);
}

TEST_F(AdsTest, AnAdBlockerStopsEveryFormat)
{
    nlohmann::json script = Ready();
    // The text of the load error is what marks a blocker. The banner is the first format to load,
    // so its failure comes before the other two are asked for, and direct requests are refused
    // afterwards.
    script["banner"]["load"] = { { { "latency", 0.2 }, { "error", "Internal error: JavascriptEngine failed" } } };
    GoogleAdMobController& controller = Loaded(script);
    EXPECT_TRUE(controller.AdsBlockerDetected);
    EXPECT_EQ(Calls("load"), (std::vector<std::string> { "banner" }));
    controller.RequestAndLoadRewardedAd();
    controller.RequestAndLoadInterstitialAd();
    EXPECT_EQ(Calls("load").size(), 1u);
}

TEST_F(AdsTest, WithAdsRemovedNoBannerOrInterstitialLoadsButVideosStillShow)
{
    // Set before the ads are built, so that the first round of loads already finds it.
    settings.SetInt("removeAds", 1);
    GoogleAdMobController& controller = Loaded();
    EXPECT_EQ(Calls("load"), (std::vector<std::string> { "rewarded" }));
    EXPECT_FALSE(controller.ShowInterstitialAd());
    controller.ShowRewardedAd(AdPlacement::ComboPower);
    // The default video of Ready() closes at 2 s and pays although its script names no reward.
    Step(2.5);
    EXPECT_EQ(paid[AdPlacement::ComboPower], 1);
}

TEST_F(AdsTest, EveryInterstitialShowEndsTheWaitAndAnotherLoads)
{
    // Each limit lies just past the moment the show should be over: a close at 1 s, a failure at
    // once, and for an ad that never opens the controller giving up within 5.1 s.
    const struct {
        const char* name;
        nlohmann::json show;
        double endsWithin;
    } cases[] = {
        { "closed", { { "close", 1 } }, 1.2 },
        { "fails to show", { { "fails", "Internal error." } }, 0.1 },
        { "never opens", { { "opens", false } }, 5.1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json script = Ready();
        script["interstitial"]["show"] = { c.show };
        GoogleAdMobController& controller = Loaded(script);
        ASSERT_TRUE(controller.isInterstitalLoaded());
        ASSERT_TRUE(controller.ShowInterstitialAd());
        // The wait begins with the call itself, before the network reports that anything opened.
        // Game code that waits on this flag would hang if one of the endings failed to clear it.
        EXPECT_TRUE(controller.AdShowing());
        Step(c.endsWithin);
        EXPECT_FALSE(controller.AdShowing());
        Step(1.5);
        EXPECT_TRUE(controller.isInterstitalLoaded()) << "the next game over finds one";
        Stop();
    }
}

TEST_F(AdsTest, AGameOverWithNoInterstitialAsksForOne)
{
    nlohmann::json script = Ready();
    // Load entries are used in order: the first request fails and the second succeeds. The failed
    // one is not repeated within the 7.5 s of Loaded(), so the game over is what brings the second
    // request.
    script["interstitial"]["load"] = { { { "latency", 0.2 }, { "error", "No fill." } }, { { "latency", 0.2 }, { "ok", true } } };
    GoogleAdMobController& controller = Loaded(script);
    ASSERT_FALSE(controller.isInterstitalLoaded());
    controller.IncreaseAttemptCount();
    Step(1.5);
    EXPECT_TRUE(controller.isInterstitalLoaded());
}

} // namespace
} // namespace tessivo::test
