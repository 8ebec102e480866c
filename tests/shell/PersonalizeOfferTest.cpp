/*
 * Takes a player through the personalised-ads offer, its settings popups and its terms page, and
 * checks what each route leaves in the consent record, the settings, the cloud updates and the ad
 * controller. Start writes the settings first and only then builds the consent controller and the
 * menu, so a test has to call it before it touches the screens or the record. A table of routes
 * runs through one parameterised test. Two further tests cover the ways of leaving without a
 * choice: the back key on the offer, and backing out of the terms page's confirmation.
 */
#include "MenuFixture.h"

#include "ads/RecordingAdController.h"
#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "engine/ui/Toggle.h"
#include "online/RecordingAWSManager.h"
#include "services/SDKInitializer.h"
#include "services/StoredGDPRController.h"
#include "shell/PersonalizeOfferAccept.h"
#include "shell/PersonalizeOfferOff.h"
#include "shell/PersonalizeOfferOffConfirmation.h"
#include "shell/PersonalizeOfferOn.h"
#include "shell/PersonalizeOfferTermsAndPolicy.h"
#include "shell/TermsAndPolicyConfirmation.h"

namespace tessivo::test {
namespace {

using namespace std::chrono_literals;

// The home screen with the consent record, the services' gate, an ad network and the cloud gateway.
class PersonalizeOfferTest : public MenuFixture {
public:
    // Members are built before this body runs, so ads already exists when it is provided, and the
    // menu, made later in Start, comes after it.
    PersonalizeOfferTest() { provided.Provide<AdController>(ads); }

    // A player who consented; answered: the offer after consent was answered already.
    void Start(bool answered, bool personalised)
    {
        // Both keys go in before the consent controller and the menu are made. With answered
        // false, the offer is on top once Start has finished; with answered true, the main menu
        // is.
        settings.Set(setting::PersonalizeOfferAcceptSet, answered ? 1 : 0);
        settings.Set(setting::AdsPersonalizedStatus, personalised ? 1 : 0);
        consent = std::make_unique<StoredGDPRController>(settings, clock);
        MakeMenu();
        // Gives the menu time to come up and, for an unanswered player, to put the offer on top of
        // itself.
        Step(1.5);
    }
    void Open(const std::string& name)
    {
        stack->SpawnUIScreen(name, false, true);
        Step(0.6);
    }
    void Press(const std::string& path)
    {
        // The path is looked up on whichever screen is on top, so MainContent/btnAgree means a
        // different popup from one route to the next. The press before it must have brought that
        // popup up.
        TapOnTop(path);
        Step(0.6);
    }
    void Switch(const std::string& path)
    {
        // Sets the toggle's value directly instead of tapping it. The terms page has to be on top,
        // because Find starts from the top screen.
        stack->PeekScreen()->Find(path)->GetComponent<Toggle>()->SetIsOn(true);
        Step(0.6);
    }
    // The cloud rows' personalised-ads status as sent, in order.
    std::vector<std::string> Sent() const
    {
        // Updates without this field are passed over. A stored choice of off that was sent gives
        // the single entry "Tessivo_UserProfile False".
        std::vector<std::string> out;
        for (const auto& u : cloud.updates)
            for (const auto& v : u.values)
                if (v.fieldKey == "ads_personalized_status")
                    out.push_back(u.table + " " + v.fieldValue);
        return out;
    }

    RecordingAdController ads;
    RecordingAWSManager cloud;
    // The time stands still unless a test moves it: 1714558830 plus the 5 s added in the route
    // test gives the stored stamp 1714558835.
    ManualWallClock clock { WallClock::TimePoint { 1714558830s } };
    // Empty until Start has run.
    std::unique_ptr<StoredGDPRController> consent;
    // The gate's delays and its time both come from the scene, so Step moves them on and no test
    // waits in real time.
    SDKInitializer gate { settings,
        [this](double seconds, std::function<void()> call) { (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call)); },
        [this] { return scene.GetClock().Time(); } };
};

// One route: the state before it, the taps that make it up, and what must be found afterwards.
struct Path {
    const char* name;
    bool answered, personalised; // before
    // Takes the fixture as an argument because the table is built before a test object exists.
    std::function<void(PersonalizeOfferTest&)> go;
    bool on;              // the choice written
    int sent;             // cloud row updates
    int reads;            // the ad controller's re-reads
    bool servicesAndGame; // the services' gate and a Classic game
    std::vector<std::string> stack;
};

// The routes differ in what follows the choice. Accepting the offer sends nothing and causes no
// re-read, but opens the services' gate and a game. Declining it and the two settings popups send
// one row and cause one re-read. The terms page causes the re-read but sends no row.
const Path kPaths[] = {
    { "OfferAccepted", false, true, [](auto& t) { t.Press("MainContent/btnAccept"); }, true, 0, 0, true, {} },
    { "OfferDeclinedAndConfirmed", false, true,
      [](auto& t) {
          // The first press only opens the confirmation; the choice is written by the agree button
          // there.
          t.Press("MainContent/btnThanks");
          t.Press("MainContent/btnAgree");
      },
      false, 1, 1, false, { "MainMenu" } },
    { "TurnedOnInSettings", true, false,
      [](auto& t) {
          t.Open("PersonalizeOfferOn");
          t.Press("MainContent/btnAction");
      },
      true, 1, 1, false, { "MainMenu" } },
    { "TurnedOffInSettingsAndConfirmed", true, true,
      [](auto& t) {
          // The settings popup is opened underneath so that the expected stack shows how far the
          // closing goes: the off popup and its confirmation leave, and SettingsPopup stays.
          t.Open("SettingsPopup");
          t.Open("PersonalizeOfferOff");
          t.Press("MainContent/btnAction");
          t.Press("MainContent/btnAgree");
      },
      false, 1, 1, false, { "MainMenu", "SettingsPopup" } },
    { "SwitchedOnOnTheTermsPage", true, false,
      [](auto& t) {
          t.Open("PersonalizeOfferTermsAndPolicy");
          t.Switch("MainContent/tglOn");
      },
      true, 0, 1, false, { "MainMenu" } },
    { "SwitchedOffOnTheTermsPageAndConfirmed", true, true,
      [](auto& t) {
          t.Open("PersonalizeOfferTermsAndPolicy");
          // Switching off asks for confirmation first, unlike switching on in the row above, which
          // takes effect at once.
          t.Switch("MainContent/tglOff");
          t.Press("MainContent/btnAgree");
      },
      false, 0, 1, false, { "MainMenu" } },
};

class PersonalizeOfferPaths : public PersonalizeOfferTest, public ::testing::WithParamInterface<Path> {};

TEST_P(PersonalizeOfferPaths, WriteTheChoiceAndTakeTheirOwnFurtherSteps)
{
    const Path& p = GetParam();
    Start(p.answered, p.personalised);
    // Stops the case here if the wrong screen is up, since the taps that follow would land on it.
    ASSERT_EQ(stack->PeekScreenName(), p.answered ? "MainMenu" : "PersonalizeOfferAccept");
    // Moves the time after the controller was built, so the expected stamp can only come from the
    // moment of the choice.
    clock.now += 5s;
    p.go(*this);

    const auto& d = consent->UserGDPR_Data;
    EXPECT_EQ(d.ads_personalized_status, p.on);
    EXPECT_TRUE(d.ads_personalized_modified);
    // 1714558830 + 5, kept as text.
    EXPECT_EQ(d.ads_personalized_timeStamp, "1714558835");
    // Every path stores the record, so the choice survives a restart.
    EXPECT_EQ(settings.Find(setting::AdsPersonalizedStatus).value_or(-1), p.on ? 1 : 0);
    EXPECT_EQ(settings.Get(setting::AdsPersonalizedTimeStamp), "1714558835");
    EXPECT_EQ(settings.Get(setting::PersonalizeOfferAcceptSet), 1);
    // Builds p.sent copies of the expected row, so a count of 0 gives an empty list and also
    // proves that nothing was sent.
    EXPECT_EQ(Sent(), std::vector<std::string>(p.sent, std::string("Tessivo_UserProfile ") + (p.on ? "True" : "False")));
    EXPECT_EQ(ads.personalizeStatusSet, p.reads);
    EXPECT_EQ(gate.isSDkInitializeCalled, p.servicesAndGame);
    // Only the second entry is compared when a game was opened; the other routes must match the
    // whole stack, listed from the bottom up.
    if (p.servicesAndGame)
        EXPECT_EQ(StackNames().at(1), "Gameplay");
    else
        EXPECT_EQ(StackNames(), p.stack);
}

// Uses the row's name as the test's suffix. GoogleTest wants these names unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Personalise, PersonalizeOfferPaths, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

TEST_F(PersonalizeOfferTest, TheOfferTakesNoBackKeyUntilAnsweredAndIsNotAskedAgain)
{
    Start(false, true);
    stack->OnBackButtonPressed(false);
    Step(0.6);
    EXPECT_EQ(stack->PeekScreenName(), "PersonalizeOfferAccept") << "unanswered, the back key does nothing";
    // Going to the confirmation and back writes no choice, yet afterwards the back key does close
    // the offer.
    Press("MainContent/btnThanks");
    Press("MainContent/btnGoBack");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "PersonalizeOfferAccept" })) << "go back closes only the confirmation";
    Step(0.5);
    stack->OnBackButtonPressed(false);
    Step(0.6);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu" }));
    // The status is still the one Start stored, and the modified flag tells this apart from a
    // player who chose on.
    EXPECT_TRUE(consent->UserGDPR_Data.ads_personalized_status);
    EXPECT_FALSE(consent->UserGDPR_Data.ads_personalized_modified) << "no answer was given";
}

TEST_F(PersonalizeOfferTest, TheTermsSwitchGoesBackToOnWhenTheOffIsNotConfirmedAndOnAgainDoesNothing)
{
    Start(true, true);
    Open("PersonalizeOfferTermsAndPolicy");
    // Finds the page by name and not as the top screen, so the lookup does not depend on what lies
    // above it.
    auto toggle = [this](const char* path) { return stack->GetUIScreen("PersonalizeOfferTermsAndPolicy")->Find(path)->GetComponent<Toggle>(); };
    EXPECT_TRUE(toggle("MainContent/tglOn")->IsOn());
    Switch("MainContent/tglOn"); // already on: nothing
    EXPECT_EQ(stack->PeekScreenName(), "PersonalizeOfferTermsAndPolicy");
    Switch("MainContent/tglOff");
    // The next press goes to the top screen, so it must be the confirmation.
    ASSERT_EQ(stack->PeekScreenName(), "PersonalizeOfferTemsPolicyConfirmation");
    Press("MainContent/btnGoBack");
    EXPECT_EQ(stack->PeekScreenName(), "PersonalizeOfferTermsAndPolicy");
    // Both toggles are checked because the pair has to swap back together: on is set again and off
    // is cleared.
    EXPECT_TRUE(toggle("MainContent/tglOn")->IsOn());
    EXPECT_FALSE(toggle("MainContent/tglOff")->IsOn());
    EXPECT_TRUE(consent->UserGDPR_Data.ads_personalized_status);
    EXPECT_FALSE(consent->UserGDPR_Data.ads_personalized_modified);
    // Putting the switch back must not count as a fresh choice of on, which would have caused a
    // re-read.
    EXPECT_EQ(ads.personalizeStatusSet, 0);
}

} // namespace
} // namespace tessivo::test
