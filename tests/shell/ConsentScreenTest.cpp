/*
 * Takes the first-run consent screen through its outcomes: accepting, reading the policy pages and
 * reaching the ads privacy options, and also checks the backdrop sizing and the form-error popup.
 * An accept runs from the button through a one-second wait into the settings, and from there to
 * the services' gate and the ad controller. The fixture holds the real consent record and gate
 * around a recording ad controller, with scene time for delays and a manual wall clock for the
 * timestamp.
 */
#include "MenuFixture.h"

#include "ads/GoogleMobileAdsConsentController.h"
#include "ads/RecordingAdController.h"
#include "core/Config.h"
#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "engine/ui/Screen.h"
#include "services/SDKInitializer.h"
#include "services/StoredGDPRController.h"
#include "shell/GDPR_BG.h"
#include "shell/NewGdprPopup.h"
#include "shell/OrientationDetector.h"
#include "shell/PrivacyOptionsFormError.h"

namespace tessivo::test {
namespace {

using namespace std::chrono_literals;

// A first run: the consent record, the services' gate and an ad network as the
// main scene makes them, and the home screen, which opens the consent screen.
class ConsentScreenTest : public MenuFixture {
protected:
    ConsentScreenTest()
    {
        // The services are provided before the menu exists, so that they can be found by whatever
        // it opens. Deleting the stored answer is what makes this a first run, and the frame lets
        // the home screen put the consent screen on top.
        provided.Provide<AdController>(ads).Provide<Config>(config);
        settings.Delete(setting::GDPRPopup);
        MakeMenu();
        Frame();
    }
    // Dereferences without a check, so the path has to exist on the screen that is on top now.
    GameObject& OnTop(const std::string& path) { return *stack->PeekScreen()->Find(path); }

    Config config;
    RecordingAdController ads;
    // The 750 ms show how the time is stored: the test expects 1704067200, so the fraction is cut
    // off, where rounding would give 1704067201. This clock does not advance with Step, which
    // keeps the expected text exact. It is declared before the consent record because members are
    // built in declaration order and the record is given the clock.
    ManualWallClock clock { WallClock::TimePoint { 1704067200s } + 750ms };
    StoredGDPRController consent { settings, clock };
    // Both the delays and the current time come from the scene, so Step moves them together and
    // the gate never waits on real time.
    SDKInitializer gate { settings,
        [this](double seconds, std::function<void()> call) { (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call)); },
        [this] { return scene.GetClock().Time(); } };
};

TEST_F(ConsentScreenTest, AcceptTakesASecondThenStoresConsentOpensTheGateAndStartsAGame)
{
    ASSERT_EQ(stack->PeekScreenName(), "GDPRPopup");
    TapOnTop("MainContent/btnAccept");
    Step(0.9);
    TapOnTop("MainContent/btnAccept"); // input is held while the accept is pending: dropped
    EXPECT_FALSE(settings.Has(setting::GDPRPopup)) << "nothing is stored before the second has passed";
    EXPECT_FALSE(gate.isSDkInitializeCalled);
    EXPECT_EQ(stack->PeekScreenName(), "GDPRPopup");

    // Together with the 0.9 s above this makes 1.05 s since the first tap, just past the wait.
    Step(0.15);
    EXPECT_EQ(settings.Get(setting::GDPRPopup), 1);
    EXPECT_EQ(settings.Get(setting::PersonalizeOfferAcceptSet), 1);
    EXPECT_EQ(settings.Get(setting::ConsentTimeStamp), "1704067200");
    EXPECT_EQ(consent.UserGDPR_Data.PrivacyPolicyVersion, "1.0.0");
    EXPECT_TRUE(gate.isSDkInitializeCalled);
    EXPECT_EQ(ads.personalizeStatusSet, 1) << "the ads follow the stored choice";
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "Gameplay" }));
    // Had the tap at 0.9 s been taken, its own accept would have come due at 1.9 s and raised the
    // count to 2. Stepping to 3.05 s covers that.
    Step(2);
    EXPECT_EQ(ads.personalizeStatusSet, 1) << "the dropped tap accepted nothing";
}

TEST_F(ConsentScreenTest, TheLinksOpenThePolicyPagesUnderTheConfiguredAddress)
{
    struct Case {
        const char* setting; // nullptr: the built-in address
        const char* button;
        const char* opened;
    };
    // The last two rows differ in the trailing slash of the address; both must join with exactly
    // one slash before the page name.
    const Case cases[] = {
        { nullptr, "btnPrivacyPolicy", "https://tessivo.example/privacypolicy.html#privacy/" },
        { nullptr, "btnTermsOfServices", "https://tessivo.example/privacypolicy.html#terms/" },
        { "https://legal.example.org/tessivo", "btnTermsOfServices", "https://legal.example.org/tessivo/privacypolicy.html#terms/" },
        { "https://legal.example.org/", "btnPrivacyPolicy", "https://legal.example.org/privacypolicy.html#privacy/" },
    };
    for (const Case& c : cases) {
        // A configured address stays in place for the rows after it, so the rows that need the
        // built-in one have to come first.
        if (c.setting)
            config.Set("policy_url", c.setting);
        services.openedUrls.clear();
        TapOnTop(std::string("MainContent/") + c.button);
        Step(0.6);
        EXPECT_EQ(services.openedUrls, std::vector<std::string> { c.opened }) << c.button << " with " << (c.setting ? c.setting : "no setting");
        EXPECT_EQ(stack->PeekScreenName(), "GDPRPopup") << "the screen stays for the accept";
    }
    EXPECT_FALSE(settings.Has(setting::GDPRPopup));
}

TEST_F(ConsentScreenTest, TheTermsEntryOpensTheAdsPrivacyOptionsWhenTheConsentServiceAsksForThem)
{
    RecordingAdsConsentController adsConsent;
    // The consent screen is already open at this point, so it has to look this service up when the
    // entry is used and not keep an answer from its opening.
    provided.Provide<GoogleMobileAdsConsentController>(adsConsent);
    adsConsent.sdkWantsPrivacyOptions = true;
    adsConsent.UpdatePrivacyButton_FromSettings();
    auto* popup = stack->PeekScreen()->GetComponent<NewGdprPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(OnTop("MainContent/comBtnTerms").ActiveSelf()) << "this layout shows the two links instead";
    // Called directly, since the button that would lead here is hidden in this layout.
    popup->OnTermsAndPolicy();
    Step(1.05);
    EXPECT_EQ(adsConsent.privacyFormsShown, 1);
}

TEST_F(ConsentScreenTest, TheBackdropTakesACachedHeightAtOnceElseMeasuresThreeTimesAndCachesTheLast)
{
    auto* detector = scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>();
    const float canvasHeight = canvas->GetComponent<Canvas>()->Size().y;
    ASSERT_GT(canvasHeight, 0);
    // Zero stands for nothing cached. The 999 is a height that measuring the canvas would not be
    // expected to give, so finding it unchanged later shows that no measurement replaced it.
    for (float cached : { 0.0f, 999.0f }) {
        detector->SetCanvasHeight(cached);
        GameObject* screen = stack->SpawnUIScreen("GDPRPopup", false, true);
        ASSERT_NE(screen, nullptr);
        GameObject& backdrop = screen->GetComponentInChildren<GDPR_BG>(true)->Owner();
        Frame();
        const float first = RectOf(backdrop).SizeDelta().y;
        // A tenth of a second leaves room for the repeated measurements, which are spread over
        // time because a layout may not be settled in the first frame.
        Step(0.1);
        const Vec2 settled = RectOf(backdrop).SizeDelta();
        if (cached > 0) {
            EXPECT_EQ(first, cached) << "sized at once from the cache";
            EXPECT_EQ(settled.y, cached) << "and never measured";
        } else {
            EXPECT_EQ(settled.y, canvasHeight);
            EXPECT_EQ(detector->GetCanvasHeight(), canvasHeight) << "the third measurement is cached";
        }
        EXPECT_EQ(settled.x, settled.y) << "square";
        // Each round needs a backdrop that starts from nothing; the frame after it lets the
        // destruction finish before the next spawn.
        screen->Destroy();
        Frame();
    }
}

TEST_F(ConsentScreenTest, TheFormErrorShowsTheOpenersMessageAndClosesWithTheCloseSound)
{
    GameObject* screen = stack->SpawnUIScreen("PrivacyOptionsFormError", false, true);
    ASSERT_NE(screen, nullptr);
    // The opener hands its message over after the spawn, and the popup must still pick it up in
    // the frame that follows.
    screen->GetComponent<PrivacyOptionsFormError>()->FailError = "The privacy options form could not be loaded.";
    Frame();
    EXPECT_EQ(OnTop("MainContent/txtMessage").GetComponent<Text>()->GetText(), "The privacy options form could not be loaded.");
    audio.Clear();
    TapOnTop("MainContent/btnClose");
    Step(0.6);
    EXPECT_EQ(stack->PeekScreenName(), "GDPRPopup");
    EXPECT_EQ(audio.OneShots(), std::vector<std::string> { "close" });
}

} // namespace
} // namespace tessivo::test
