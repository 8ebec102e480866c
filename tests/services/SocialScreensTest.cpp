/*
 * Opens the social popups on the shell's screen stack and checks their buttons, sounds, delays and
 * layout. The fixture provides recording doubles for the sync, the connectivity and the login; a
 * test sets their fields, such as net.online or sync.done, and reads their counters back. Time
 * passes only through Step, so the expected moments are sums of the steps taken. The counters and
 * the stack last for a whole test, which is why the loops close their screens and why the order of
 * their rounds can matter.
 */
#include "shell/ShellFixture.h"

#include "core/LogCapture.h"
#include "core/SettingKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "engine/ui/Templates.h"
#include "services/links/ConnectivityLink.h"
#include "services/FacebookManager.h"
#include "services/scene/ServicesScene.h"

namespace tessivo::test {
namespace {

// The test decides through done when the sync counts as finished, and waits counts how often a
// screen asked for the wait.
struct WaitingSync : SocialSyncLink {
    void FacebookSync() override {}
    void FacebookLoginPopUp() override { ++waits; }
    bool SyncWaitOver() const override { return done; }
    bool done = false;
    int waits = 0;
};

class SocialScreensTest : public ShellFixture {
protected:
    SocialScreensTest()
    {
        // Done in the constructor, before any test opens a screen that uses these components.
        RegisterSocialComponents();
        provided.Provide<SocialSyncLink>(sync).Provide<ConnectivityLink>(net).Provide<FacebookManager>(social);
    }
    GameObject* Open(const std::string& name) { return stack->SpawnUIScreen(name, false, true); }
    // Invokes the click handler directly instead of sending a touch through the input gate. The
    // assertion leaves only this helper, so a test goes on after a missing button with the failure
    // recorded.
    void Tap(GameObject* screen, const std::string& path)
    {
        GameObject* button = screen->Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<Button>()->OnClick.Invoke();
    }

    WaitingSync sync;
    RecordingConnectivityLink net;
    RecordingFacebookManager social;
};

const char* const kScreens[] = { "LoginToFacebookPopup", "FbCoinsCollectPopup", "AlreadyClaimedRewardPopup",
                                 "P_facebookSync", "DisconnectingFromFacebookPopup", "GPGS_UIScreen" };

TEST_F(SocialScreensTest, EveryScreenOpensCleanlyAndTheRewardPopupsLeadToTheWait)
{
    for (const char* name : kScreens) {
        // A new capture for each screen ties every logged line to the screen that caused it; any
        // line at all is a failure.
        LogCapture log;
        GameObject* screen = Open(name);
        ASSERT_NE(screen, nullptr) << name;
        Step(0.6);
        for (const auto& line : log.Lines())
            ADD_FAILURE() << name << ": " << line.text;
        stack->OnBackButtonPressed(true);
        Step(0.6);
    }
    // Six screens were opened and closed, but only the two reward popups may lead to the wait.
    EXPECT_EQ(sync.waits, 2) << "each reward popup, closed, asks for the wait";
}

// The wait looks at once and at 5, 10 and 15 s, and gives up at 120 s; it closes only itself.
// Each press closes the gate and plays its own sound; the confirm closes at the
// tap, the others after the usual delay.
TEST_F(SocialScreensTest, EachButtonClosesTheGateWithItsSoundAndClosesItsScreen)
{
    MakeAudioController();
    const struct {
        const char* screen;
        const char* button;
        const char* sound; // none: no clip
        bool closesAtOnce;
    } cases[] = {
        { "FbCoinsCollectPopup", "MainContent/btnConfirm", nullptr, true },
        { "AlreadyClaimedRewardPopup", "MainContent/btnOk", "tap", false },
        { "DisconnectingFromFacebookPopup", "MainContent/btnCancel", "tap", false },
        { "GPGS_UIScreen", "MainContent/btnClose", "close", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        GameObject* screen = Open(c.screen);
        Step(0.6);
        // Cleared after the opening, so only the sound of the press is counted.
        audio.Clear();
        Tap(screen, c.button);
        EXPECT_FALSE(InputController::canInput());
        // Checked before any time passes: the confirm popup must already be off the top here,
        // while the other three must still be on it.
        EXPECT_EQ(stack->PeekScreenName() != c.screen, c.closesAtOnce);
        Step(0.2);
        EXPECT_EQ(audio.OneShots(), c.sound ? std::vector<std::string> { c.sound } : std::vector<std::string> {});
        // Together with the 0.2 s above this makes 0.7 s after the tap, by which time the delayed
        // closes must have happened.
        Step(0.5);
        EXPECT_NE(stack->PeekScreenName(), c.screen) << "closed";
        Step(1);
    }
}

TEST_F(SocialScreensTest, TheSyncWaitClosesAtItsChecksOrAtTwoMinutesAndOnlyItself)
{
    const struct {
        double doneAt; // the sync finishes then (never: -1)
        // The first check at or after the finish, plus one step of 0.1 s. Done at 3 s is seen at
        // 5, done at 7 s at 10; done at 16 s misses the last check at 15 and waits for the limit
        // of 120.
        double closedBy;
    } cases[] = { { 0, 0.1 }, { 3, 5.1 }, { 7, 10.1 }, { 14, 15.1 }, { 16, 120.1 }, { -1, 120.1 } };
    for (const auto& c : cases) {
        // The row that finishes at 0 has to be done before the screen opens, because the wait
        // looks at once.
        sync.done = c.doneAt == 0;
        // A screen underneath shows that the wait takes exactly one screen off the stack.
        GameObject* below = Prespawn("Below", true);
        stack->SpawnUIScreen("Below", false, true);
        Open("P_facebookSync");
        double at = 0;
        // The bound just past 120 s ends the loop even if the wait never closes.
        while (stack->PeekScreenName() == "P_facebookSync" && at < 125) {
            Step(0.1);
            at += 0.1;
            // Once finished the sync stays finished; a negative time never sets it.
            sync.done = sync.done || (c.doneAt >= 0 && at >= c.doneAt);
        }
        EXPECT_NEAR(at, c.closedBy, 0.15) << "done at " << c.doneAt;
        EXPECT_EQ(stack->PeekScreenName(), "Below");
        // Not on top when it gives up: it leaves the screen above it alone.
        Open("P_facebookSync");
        // sync.done keeps its value from the loop above, so in the rows that finished this second
        // wait meets a sync already over. Only the row with -1 runs into the time limit here.
        Open("QuitGamePopup");
        Step(121);
        EXPECT_EQ(stack->PeekScreenName(), "QuitGamePopup") << "done at " << c.doneAt;
        // Up to three screens can be left: the quit popup, the wait and the one below.
        stack->OnBackButtonPressed(true);
        stack->OnBackButtonPressed(true);
        stack->OnBackButtonPressed(true);
        Step(1);
        // The next round prespawns its own "Below", so this one has to go first.
        below->Destroy();
        Step(0.1);
    }
}

TEST_F(SocialScreensTest, DisconnectingOfflineKeepsThePlayerLoggedInAndTheSettingsOpen)
{
    social.loggedIn = true;
    Prespawn("Settings", true);
    // The offline round comes first because the logout counter is never reset: it must read 0
    // there and 1 after the online round.
    for (bool online : { false, true }) {
        net.online = online;
        stack->SpawnUIScreen("Settings", false, true);
        GameObject* question = Open("DisconnectingFromFacebookPopup");
        Tap(question, "MainContent/btnDisconnect");
        Step(1);
        if (!online) {
            EXPECT_EQ(StackNames().back(), "ConnectionLostPopup");
            // Settings directly under the connection popup also shows that the question itself has
            // closed.
            EXPECT_EQ(StackNames()[StackNames().size() - 2], "Settings");
            EXPECT_EQ(social.logouts, 0);
            stack->OnBackButtonPressed(true);
            Step(1);
        } else {
            EXPECT_EQ(social.logouts, 1);
            EXPECT_NE(stack->PeekScreenName(), "Settings") << "the settings close too";
        }
    }
}

TEST_F(SocialScreensTest, TheLoginPromptConnectsOnlineAndStaysOffline)
{
    for (bool online : { false, true }) {
        net.online = online;
        GameObject* prompt = Open("LoginToFacebookPopup");
        Step(0.6);
        Tap(prompt, "MainContent/btnConnect");
        Step(0.6);
        // The count runs across both rounds, so the offline one has to come first for it to be 0
        // and then 1.
        EXPECT_EQ(social.logins, online ? 1 : 0);
        EXPECT_EQ(stack->isPopupOpen("LoginToFacebookPopup"), !online);
        if (!online) {
            stack->OnBackButtonPressed(true); // the no-connection popup
            stack->OnBackButtonPressed(true);
            Step(1);
        }
    }
}

// Other languages need the coin's room for their longer words.
TEST_F(SocialScreensTest, ThePromptGivesTheRewardLineTheCoinsRoomOutsideEnglish)
{
    for (const char* language : { "English", "German" }) {
        // Stored before the locale manager is created, and each language gets a manager of its
        // own.
        settings.Set(setting::CurrentLanguage, language);
        auto* locale = scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();
        // Limited to 100 frames, so a load that never ends shows up in the expectations below and
        // not as a hang.
        for (int i = 0; i < 100 && locale->IsLoading(); ++i) {
            locale->WaitForLoad();
            Frame();
        }
        GameObject* prompt = Open("LoginToFacebookPopup");
        Step(0.1);
        GameObject* reward = prompt->Find("MainContent/Reward/txtReward");
        const bool english = std::string(language) == "English";
        EXPECT_EQ(prompt->Find("MainContent/Reward/CoinIcon")->ActiveSelf(), english) << language;
        // Compared in both directions: outside English the widened values must match exactly,
        // while in English it is enough that they differ.
        EXPECT_EQ(RectOf(*reward).SizeDelta() == Vec2(255, 48), !english) << language;
        EXPECT_EQ(RectOf(*reward).AnchoredPosition() == Vec2(0, -20), !english) << language;
        EXPECT_EQ(reward->GetComponent<Text>()->Alignment() == TextAnchor::MiddleCenter, !english) << language;
        // The amount has to appear in the line in either language.
        EXPECT_NE(reward->GetComponent<Text>()->GetText().find("100"), std::string::npos) << language;
        stack->OnBackButtonPressed(true);
        Step(1);
        locale->Owner().Destroy();
        Step(0.1);
    }
}

} // namespace
} // namespace tessivo::test
