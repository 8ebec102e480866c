/*
 * Tests the desktop ad controller with no provider and with the house card. The card goes through
 * its whole life: offered, shown with input and sound held back, closed through its button, paid
 * and removed. The fixture listens to the rewarded events, keeping the last paid placement in
 * outcome and counting the failures. Several checks right after a close run before the next Step
 * on purpose, because the effects must come at once.
 */
#include "ads/desktop/DesktopAdController.h"

#include "ads/AdsAttemptCounter.h"
#include "ads/RewardedAdListener.h"
#include "ads/desktop/HouseAdCard.h"
#include "core/Config.h"
#include "core/LogCapture.h"
#include "engine/ui/Button.h"
#include "profile/UserProfile.h"
#include "profile/links/ConnectivityLink.h"
#include "shell/ShellFixture.h"

#include <optional>

namespace tessivo::test {
namespace {

class DesktopAdControllerTest : public ShellFixture {
protected:
    DesktopAdControllerTest()
    {
        provided.Provide<ConnectivityLink>(online);
        // Each test starts from the same attempt counter state, whatever ran before.
        provided.Set(AdsAttemptCounter::DoShowAd, false).Set(AdsAttemptCounter::AttemptCount, 0);
        completed = Connection(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { outcome = p; });
        failed = Connection(RewardedAdListener::OnAdVideoFailed, [this](AdPlacement) { ++failures; });
    }
    // Looks the card up anew each time, so null means that none is on the canvas now.
    GameObject* Card() { return canvas->Find("HouseAdCard"); }

    RecordingConnectivityLink online;
    UserProfile profile;
    std::optional<AdPlacement> outcome;
    int failures = 0;
    Connection completed, failed;
};

TEST_F(DesktopAdControllerTest, TheProviderComesFromTheDeploymentSettings)
{
    Config config;
    provided.Provide<Config>(config);
    // An empty value and "none" both mean no ads and log nothing. A scripted network is not
    // accepted here: it falls back to None as well, but leaves a line in the log.
    const struct {
        const char* value;
        DesktopAdController::Provider provider;
        bool logged;
    } cases[] = { { "", DesktopAdController::Provider::None, false },
                  { "none", DesktopAdController::Provider::None, false },
                  { "house", DesktopAdController::Provider::House, false },
                  { "scripted:ads.json", DesktopAdController::Provider::None, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        config.Set(DesktopAdController::ConfigKey, c.value);
        // Made anew for each case, so a line logged in one does not count in the next.
        LogCapture log;
        EXPECT_EQ(DesktopAdController::FromSettings(), c.provider);
        EXPECT_EQ(!log.Lines().empty(), c.logged);
    }
}

TEST_F(DesktopAdControllerTest, WithoutTheHouseThereIsNoVideoAndNoInterstitial)
{
    DesktopAdController ads(DesktopAdController::Provider::None);
    // The controller makes itself known to the locator when it is built.
    EXPECT_EQ(Locator::Find<AdController>(), &ads);
    EXPECT_FALSE(ads.isRewardedAdAvailable());
    ads.ShowRewardedAd(AdPlacement::ClassicLevelComplete);
    EXPECT_FALSE(ads.ShowInterstitialAd());
    Step(0.2);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(ads.AdShowing());
    // The refused request is silent: it neither pays nor reports a failure.
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(DesktopAdControllerTest, TheHouseCardPaysItsPlacementWhenClosedAndGivesTheGameBack)
{
    // Stands before the controller and is read at the end, so any line logged during the whole
    // test fails it.
    LogCapture log; // the card's template builds cleanly
    DesktopAdController ads(DesktopAdController::Provider::House);
    online.online = false;
    EXPECT_FALSE(ads.isRewardedAdAvailable()) << "offline, as a network's video would be";
    online.online = true;
    ASSERT_TRUE(ads.isRewardedAdAvailable());
    ads.ShowRewardedAd(AdPlacement::ClassicLevelComplete);
    Step(0.1);
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(ads.AdShowing());
    EXPECT_FALSE(ads.isRewardedAdAvailable()) << "one at a time";
    EXPECT_FALSE(InputController::canInput()) << "the game takes no input under the card";
    EXPECT_FALSE(AudioManager::SoundStatus) << "nor makes a sound";
    EXPECT_FALSE(outcome.has_value());

    // Fetched before the click, for the second close below. The closed card stays in place until
    // time moves on.
    HouseAdCard* card = Card()->GetComponent<HouseAdCard>();
    Card()->Find("btnClose")->GetComponent<Button>()->OnClick.Invoke();
    // The payment comes within the click itself, with no step between.
    EXPECT_EQ(outcome, AdPlacement::ClassicLevelComplete);
    // Cleared so that a second payment for the same placement would be seen; the interstitial
    // check below relies on it too.
    outcome.reset();
    card->Close(); // a second close in the same frame pays nothing more
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(InputController::canInput());
    EXPECT_TRUE(AudioManager::SoundStatus);
    // Input and sound came back at the close, but the card leaves the canvas only as time moves
    // on.
    Step(0.1);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(ads.AdShowing());

    // An interstitial is the same card; it pays nobody.
    ASSERT_TRUE(ads.ShowInterstitialAd());
    Step(0.1);
    EXPECT_TRUE(ads.AdShowing());
    Card()->Find("btnClose")->GetComponent<Button>()->OnClick.Invoke();
    EXPECT_FALSE(ads.AdShowing());
    // Still empty since the reset above, so closing the interstitial paid no placement.
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(failures, 0);
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
}

} // namespace
} // namespace tessivo::test
