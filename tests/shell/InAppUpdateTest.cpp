// The update prompts over the real home screen, with a store that answers as told.

#include "MenuFixture.h"

#include "core/MainThreadQueue.h"
#include "core/SettingKeys.h"
#include "locale/LocaleText_uGUI.h"
#include "platform/services/OutsideSdks.h"
#include "platform/services/ScriptedServices.h"
#include "profile/links/SessionLink.h"
#include "shell/InAppUpdateController.h"

#include <deque>

namespace tessivo::test {
namespace {

using Outcome = SdkAnswer::Outcome;

// The store's update service: each request answers the next outcome of its list (the last one repeating), on the next frame.
class FakeStore : public StoreSdk {
public:
    void CheckForUpdate(SdkDone done) override { Answer("update", updates, std::move(done)); }
    void StartImmediateUpdate(SdkDone done) override { Answer("immediate", flows, std::move(done)); }
    void RequestReview(SdkDone done) override
    {
        // Reviews have no scripted outcomes here, so the empty list makes Answer reply with an
        // error.
        std::deque<Outcome> none;
        Answer("review", none, std::move(done));
    }
    void LaunchReview(const std::string&, SdkDone done) override
    {
        std::deque<Outcome> none;
        Answer("launch_review", none, std::move(done));
    }

    // By default an update is available and the player cancels the store's screen, so the app
    // keeps running and the prompts can be counted.
    std::deque<Outcome> updates { Outcome::Success };
    std::deque<Outcome> flows { Outcome::Cancel };
    std::vector<std::string> calls;

private:
    // Logs the request, picks its outcome and hands the reply to the main thread queue. The list
    // is taken by reference because using up an outcome has to change the store's own script.
    void Answer(const char* request, std::deque<Outcome>& list, SdkDone done)
    {
        calls.push_back(request);
        Outcome outcome = list.empty() ? Outcome::Error : list.front();
        // The last outcome is kept, so one entry answers any number of requests. With two entries,
        // the first request gets the first and all later ones the second.
        if (list.size() > 1)
            list.pop_front();
        // Posting lets the caller return before its callback runs, as with a real store. The
        // outcome is captured by value because the list may be a local that is gone by then.
        Locator::Get<MainThreadQueue>().Post([done = std::move(done), outcome] { done({ outcome, {} }); });
    }
};

class InAppUpdateTest : public MenuFixture {
protected:
    InAppUpdateTest()
    {
        // The fakes go in before the menu and the controller are made, so the very first pass
        // already talks to them.
        provided.Provide<StoreSdk>(store).Provide<SessionLink>(sessions);
        services.version = "1.2.6";
        MakeMenu();
        NewRun();
        Step(0.5); // the menu's first pass, in the first session: nothing
        // From here on the tests count as a second session, since the first one never offers an
        // optional update. Calls logged so far are dropped to give each test an empty list.
        sessions.count = 2;
        store.calls.clear();
    }

    // The app started again: a fresh controller, the stored settings kept.
    void NewRun()
    {
        // The old controller holds what it remembers of its run, such as a prompt already shown.
        // It is destroyed, and the frame lets that finish, before a new one takes its place;
        // settings are untouched.
        if (controller)
            controller->Owner().Destroy();
        Frame();
        controller = scene.CreateObject("InAppUpdateController")->AddComponent<InAppUpdateController>();
        store.calls.clear();
    }
    // The home screen is enabled again, as after a game.
    void Visit()
    {
        // Enabling is what starts the update check, so the menu has to go off first. The half
        // second covers the check and the store's replies, which each take a frame.
        menuObject->SetActive(false);
        menuObject->SetActive(true);
        Step(0.5);
    }

    FakeStore store;
    FixedSessionLink sessions { 1 };
    InAppUpdateController* controller = nullptr;
};

TEST(InAppUpdateVersions, MinimumsCompareComponentByComponent)
{
    Locator::Scope provided;
    RecordingAppServices app("/tmp");
    provided.Provide<AppServices>(app);
    auto settings = std::make_unique<Settings>();
    // A minimum left by one case could decide the next, so each starts with new settings. The
    // assignment destroys the old object, and the locator is pointed at the new one straight after
    // it.
    auto fresh = [&] {
        settings = std::make_unique<Settings>();
        Locator::Provide<Settings>(settings.get());
    };
    provided.Provide<Settings>(*settings);
    struct Case {
        const char* installed;
        const char* minimum;
        bool forced;
    };
    // Components compare as numbers: 1.9 is below 1.10 because 9 is less than 10, though as text
    // or as a decimal it would be above. An earlier component settles the matter, so 1.10.0 is
    // below 2.0.0, and a missing one counts as zero, making 1.2 equal to 1.2.0.
    for (const Case& c : std::initializer_list<Case> { { "1.9", "1.10", true }, { "1.10", "1.9", false }, { "1.9.9", "2.0", true },
                                                      { "1.2.10", "1.3", true }, { "1.3", "1.2.10", false }, { "1.10.0", "2.0.0", true },
                                                      { "2.0.0", "1.10.0", false }, { "1.2", "1.2.0", false }, { "1.2.6", "1.2.7", true } }) {
        fresh();
        app.version = c.installed;
        InAppUpdateController::SetGameUpdatePreference(c.minimum);
        EXPECT_EQ(InAppUpdateController::DoForceUpdate(), c.forced) << c.installed << " with minimum " << c.minimum;
    }
    // Texts that are not versions leave the stored minimum; an old install's number still counts.
    fresh();
    for (const char* unreadable : { "", "x.1", "1..2", "0", "0.0" })
        InAppUpdateController::SetGameUpdatePreference(unreadable);
    EXPECT_FALSE(settings->Has(setting::ForceUpdateVersion)) << "nothing stored";
    // Only the older integer key is set now, so 1.2.6 is forced by it alone.
    settings->Set(setting::ForceUpdateVersion, 127);
    app.version = "1.2.6";
    EXPECT_TRUE(InAppUpdateController::DoForceUpdate());
    app.version = "x";
    EXPECT_FALSE(InAppUpdateController::DoForceUpdate()) << "an unreadable installed version forces nothing";
}

TEST_F(InAppUpdateTest, AForcedUpdateOffersTheStoreTwiceThenTheOwnPromptWhichCannotBeClosed)
{
    settings.Set(setting::GoogleUpdateAppAccess, 0);
    // The installed version is 1.2.6, so this minimum forces an update without waiting for the
    // next visit to the menu.
    InAppUpdateController::SetGameUpdatePreference("1.2.7");
    Step(0.5);
    EXPECT_EQ(store.calls, (std::vector<std::string> { "update", "immediate" })) << "a new minimum starts the flow at once";
    EXPECT_EQ(settings.Get(setting::ForceUpdateNativeShown), 1);
    Visit();
    EXPECT_EQ(store.calls.size(), 2u) << "at most one prompt a run";

    // The player cancelled the store's screen, so a new run may offer it a second time and the
    // stored count goes from 1 to 2. The count has to survive the restart, or the own prompt would
    // never be reached.
    NewRun();
    Visit();
    EXPECT_EQ(store.calls, (std::vector<std::string> { "update", "immediate" }));
    EXPECT_EQ(settings.Get(setting::ForceUpdateNativeShown), 2);

    NewRun();
    Visit();
    EXPECT_TRUE(store.calls.empty()) << "the store's screen was offered twice";
    ASSERT_EQ(stack->PeekScreenName(), "InappUpdatePopup");
    GameObject* prompt = stack->PeekScreen();
    // Long enough to pass the 4 s after which the closable form of this prompt would show its
    // button.
    Step(4.5);
    EXPECT_FALSE(prompt->Find("MainContent/btnClose")->ActiveSelf());
    EXPECT_EQ(prompt->Find("MainContent/txtMessage")->GetComponent<LocaleText_uGUI>()->txtID, "txtUpdateDESC");
    PressKey(Key::Escape);
    Step(1);
    EXPECT_EQ(stack->PeekScreenName(), "InappUpdatePopup") << "the back key does nothing";
    // The click is invoked on the button itself, so the check is about what the handler opens and
    // not about tap input.
    prompt->Find("MainContent/btnUpdate")->GetComponent<Button>()->OnClick.Invoke();
    Step(1);
    EXPECT_EQ(services.openedUrls, (std::vector<std::string> { "https://tessivo.example/store/details?id=com.tessivo.game" }));
    EXPECT_EQ(stack->PeekScreenName(), "InappUpdatePopup") << "the prompt stays";

    // A higher minimum restarts the count.
    InAppUpdateController::SetGameUpdatePreference("1.2.8");
    // The new minimum is above the stored 1.2.7, so the count falls from 2 to 0 and the store's
    // own screen gets its two chances again.
    EXPECT_EQ(settings.Get(setting::ForceUpdateNativeShown), 0);
}

TEST_F(InAppUpdateTest, TheClosablePromptShowsItsCloseButtonAfterFourSeconds)
{
    // The minimum is written straight into the settings, so nothing starts by itself and the flow
    // begins with the call below. A count of 2 means the store's screens are used up.
    settings.Set(setting::ForceUpdateVersionText, "1.2.7");
    settings.Set(setting::ForceUpdateNativeShown, 2);
    controller->InappUpdateFlowProcess();
    // Stops at the frame in which the prompt opens, so that the times below count from there. The
    // cap of ten frames keeps a prompt that never opens from hanging the test.
    for (int i = 0; i < 10 && stack->PeekScreenName() != "InappUpdatePopup"; ++i)
        Frame();
    ASSERT_EQ(stack->PeekScreenName(), "InappUpdatePopup");
    GameObject* close = stack->PeekScreen()->Find("MainContent/btnClose");
    Step(3.8);
    EXPECT_FALSE(close->ActiveSelf());
    // The total is now 4.2 s, past the 4 s mark, while the check before it stood at 3.8 s.
    Step(0.4);
    EXPECT_TRUE(close->ActiveSelf());
    EXPECT_EQ(stack->PeekScreen()->Find("MainContent/txtMessage")->GetComponent<LocaleText_uGUI>()->txtID, "txtUpdateOptionalDESC");
    // Once the button is there the back key works too, and it leads back to the home screen.
    PressKey(Key::Escape);
    Step(1);
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
}

TEST_F(InAppUpdateTest, OptionalUpdatesComeEveryFewSessionsAndANoUpdateAnswerStartsAfresh)
{
    services.version = "1.2.7";
    // At least five sessions have to lie between two optional offers.
    settings.Set(setting::EAPInAppUpdateSessionCount, 5);
    struct Session {
        int session;
        std::deque<Outcome> answer;
        std::vector<std::string> calls;
        int lastOffer;
    };
    // The last column is the stored session of the latest offer, with 0 for none. An offer in
    // session 3 makes the next one due at 3 + 5 = 8, so session 7 asks the store but shows
    // nothing. The cancel in session 9 sets 0, which makes session 10 due at once, and the error
    // in session 11 leaves the 10 alone. The rows build on each other and must keep their order.
    const std::vector<Session> steps {
        { 1, { Outcome::Success }, {}, 0 },                                // never in the first session
        { 3, { Outcome::Success }, { "update", "immediate" }, 3 },          // the first offer at once
        { 7, { Outcome::Success }, { "update" }, 3 },                       // not before 3 + 5
        { 8, { Outcome::Success }, { "update", "immediate" }, 8 },
        { 9, { Outcome::Cancel }, { "update" }, 0 },                        // no update: the next one comes at once
        { 10, { Outcome::Success }, { "update", "immediate" }, 10 },
        { 11, { Outcome::Error }, { "update" }, 10 },                       // no answer from the store: nothing counted
    };
    for (const Session& step : steps) {
        SCOPED_TRACE(step.session);
        // A run shows at most one prompt, so each session needs its own controller; the stored
        // offer session carries over.
        NewRun();
        sessions.count = step.session;
        store.updates = step.answer;
        Visit();
        EXPECT_EQ(store.calls, step.calls);
        EXPECT_EQ(settings.Get(setting::EAPInAppUpdateSession), step.lastOffer);
    }
    // Sessions 3, 8 and 10 opened the store's screen and session 9 had no update: 3 + 1 = 4.
    EXPECT_EQ(settings.Get(setting::ForceUpdateNativeShown), 4) << "three store screens and one no-update answer";

    // Something open over the home screen: that pass asks nothing.
    NewRun();
    // With the last offer in session 10 the next is due from 15, so session 20 would ask if the
    // popup were not open.
    sessions.count = 20;
    stack->SpawnUIScreen("QuitGamePopup", false, true);
    Step(0.5);
    controller->InappUpdateFlowProcess();
    Step(0.5);
    EXPECT_TRUE(store.calls.empty());
}

TEST_F(InAppUpdateTest, OnTheDesktopTheStoreIsNeverThereSoNothingShowsAndNothingIsCounted)
{
    // The scheduler ignores the requested delay and posts the reply to the main thread queue, so
    // answers come within the stepped time.
    auto desktop = ScriptedServices::Make("none", [](double, std::function<void()> call) { Locator::Get<MainThreadQueue>().Post(std::move(call)); });
    // Takes the place of the scripted store that the fixture provided.
    provided.Provide<StoreSdk>(*desktop);
    InAppUpdateController::SetGameUpdatePreference("9.0.0");
    Step(0.5);
    // Five restarts and visits follow under a forced minimum. If failed requests were counted, the
    // second would already bring up the own prompt, so the home screen staying on top proves they
    // are not.
    for (int session = 2; session <= 6; ++session) {
        NewRun();
        sessions.count = session;
        Visit();
        EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
    }
    EXPECT_EQ(settings.Get(setting::ForceUpdateNativeShown), 0);
    EXPECT_EQ(settings.Get(setting::EAPInAppUpdateSession), 0);
    // One request came from setting the minimum and five from the visits in sessions 2 to 6.
    EXPECT_EQ(desktop->calls().size(), 6u) << "asked at the new minimum and at each visit; each answered with an error";
}

} // namespace
} // namespace tessivo::test
