/*
 * Drives SdkFacebookManager over scripted network answers and a stepped clock, and checks the
 * requests it sends, the login events it raises, the id it stores and what it hands to the sync. A
 * test calls Start with a JSON script, acts on the manager, then calls Run so that the queued
 * answers fall due. Start rebuilds the profile, the scripted services and the manager, while the
 * recorded events, the hand-offs and the settings carry over, so a test that starts repeatedly
 * clears what an earlier round may have filled.
 */
#include "StepTimer.h"

#include "profile/ProfileFixture.h"

#include "core/SettingKeys.h"
#include "online/HttpTransport.h"
#include "platform/services/ScriptedServices.h"
#include "profile/UserProfileData.h"
#include "services/SdkFacebookManager.h"

#include <gtest/gtest.h>

namespace tessivo::test {
namespace {

// Reads the previous id from the manager at the moment of the hand-off, so the record shows what
// the manager held then and not what it ended with. The manager must be in the Locator by that
// time, which Start sees to.
struct RecordingSync : SocialSyncLink {
    void FacebookSync() override { handOffs.push_back(Locator::Get<FacebookManager>().previousFacebookId()); }
    void FacebookLoginPopUp() override {}
    bool SyncWaitOver() const override { return true; }
    std::vector<std::string> handOffs; // the previous id each saw
};

// The social login over a scripted network, with a profile, a cloud identity and a recording sync.
class SocialLoginTest : public ProfileManagerFixture {
protected:
    void Start(nlohmann::json social, bool consented = true)
    {
        // The listener goes first, so nothing raised while the old objects are torn down lands in
        // events. The manager goes before sdk is replaced further down, because it was built on
        // that object.
        connections.Clear();
        manager.reset();
        profile.reset();
        m_cloud.uniqueId = "eu-west-1:abc";
        m_provided.Provide<AWSManager>(m_cloud).Provide<SocialSyncLink>(sync);
        profile = StartProfile();
        // Scripted answers are queued on the same StepTimer as the manager's own delays, so none
        // arrives until Run moves the clock.
        sdk = std::make_unique<ScriptedServices>(nlohmann::json { { "social", std::move(social) } },
                                                 [this](double s, std::function<void()> call) { timer.After()(s, std::move(call)); });
        // The online check reads the member at each call, so a test can change it after Start. The
        // consent is copied into its lambda and stays fixed until the next Start.
        manager = std::make_unique<SdkFacebookManager>(SdkFacebookManager::Environment {
            m_settings, *sdk, transport, timer.After(), [this] { return online; }, [this](float s) { blocked.push_back(s); },
            [consented] { return consented; }, "http://127.0.0.1:9", m_dir });
        m_provided.Provide<FacebookManager>(*manager);
        connections.Add(FacebookManager::OnLoginResponse, [this](bool loggedIn) { events.push_back(loggedIn); });
    }
    // Objects built on the base fixture's settings are released before the base TearDown runs.
    void TearDown() override
    {
        connections.Clear();
        manager.reset();
        profile.reset();
        ProfileManagerFixture::TearDown();
    }
    // Moves on from the present time. Calls queued by a call that runs are picked up too if they
    // fall inside the span, so one Run can carry a login through several answers.
    void Run(double seconds = 1) { timer.AdvanceTo(timer.now + seconds); }
    // Joins the requests in the order sent, each followed by its detail if it has one, as in
    // "activate,log_in public_profile".
    std::string Requests() const
    {
        std::string list;
        for (const auto& c : sdk->calls())
            list += (list.empty() ? "" : ",") + c.request + (c.detail.empty() ? "" : " " + c.detail);
        return list;
    }
    // Scripts one answer for the profile read. The logout test logs in twice on this single entry.
    static nlohmann::json Me(nlohmann::json answer) { return { { "GET /me", { { { "answer", std::move(answer) } } } } }; }

    // Declared ahead of the objects that hold calls into it, so it is destroyed after them.
    StepTimer timer;
    HttpTransport transport { [](std::function<void()>) {} }; // pictures never arrive here
    RecordingSync sync;
    std::unique_ptr<UserProfile> profile;
    std::unique_ptr<ScriptedServices> sdk;
    std::unique_ptr<SdkFacebookManager> manager;
    std::vector<bool> events;
    std::vector<float> blocked;
    bool online = true;
    Connections connections;
};

TEST_F(SocialLoginTest, ATapBeforeTheNetworkIsReadyFailsAtOnceAndTheNextOneLogsIn)
{
    // The blanks and the line break around the name are there to be trimmed: "  Ann\n" must end up
    // as "Ann".
    Start({ { "initialize", { "success" } }, { "log_in", { "success" } }, { "graph", Me({ { "id", "42" }, { "name", "  Ann\n" } }) } });
    // This tap is refused but still sends the initialisation, which is why the second one finds
    // the network ready.
    manager->Login();
    EXPECT_EQ(events, (std::vector<bool> { false })) << "at once, no dialog";
    EXPECT_EQ(Requests(), "initialize");
    Run();
    manager->Login();
    Run();
    EXPECT_EQ(Requests(), "initialize,activate,log_in public_profile,graph GET /me");
    EXPECT_EQ(events, (std::vector<bool> { false, true }));
    EXPECT_EQ(m_settings.Get(setting::FacebookId), "42");
    EXPECT_EQ(profile->_UserProfileData->_UserName, "Ann") << "the network's name, cleaned";
    EXPECT_EQ(sync.handOffs, (std::vector<std::string> { "1" })) << "one hand-off, as a first login";
    EXPECT_EQ(blocked, (std::vector<float> { 2 }));
}

TEST_F(SocialLoginTest, ACancelledOrFailedLoginAnswersFalse)
{
    for (const char* outcome : { "cancel", "error: refused" }) {
        events.clear();
        // Starting as already initialised takes Login past the not-ready refusal, so the false
        // comes from the scripted outcome.
        Start({ { "initialized", true }, { "log_in", { outcome } } });
        manager->Login();
        Run();
        EXPECT_EQ(events, (std::vector<bool> { false })) << outcome;
        EXPECT_FALSE(manager->IsUserLoggedIn());
        EXPECT_TRUE(sync.handOffs.empty());
    }
}

// Every row never tied to an account carries "1": taking it as the player's id would adopt a stranger's profile.
TEST_F(SocialLoginTest, AnAnswerWithoutAUsableIdKeepsNothingAndHandsNothingOver)
{
    // The rows with "raw" deliver plain text where the others deliver a JSON answer. The offline
    // row has a perfectly good id, so only the missing connection can make it fail.
    const struct {
        const char* name;
        nlohmann::json graph;
        bool online;
    } cases[] = {
        { "no id", Me({ { "name", "Ann" } }), true },
        { "empty id", Me({ { "id", "" }, { "name", "Ann" } }), true },
        { "the default id", Me({ { "id", "1" }, { "name", "Ann" } }), true },
        { "an id that is no text", Me({ { "id", 42 } }), true },
        { "an error", { { "GET /me", { "error: session expired" } } }, true },
        { "cancelled", { { "GET /me", { "cancel" } } }, true },
        { "no text", { { "GET /me", { { { "raw", "" } } } } }, true },
        { "not JSON", { { "GET /me", { { { "raw", "<html>" } } } } }, true },
        { "offline", Me({ { "id", "42" } }), false },
    };
    for (const auto& c : cases) {
        events.clear();
        sync.handOffs.clear();
        // With the stored id removed first, finding one afterwards could only mean that this round
        // stored it.
        m_settings.Delete(setting::FacebookId);
        Start({ { "initialized", true }, { "log_in", { "success" } }, { "graph", c.graph } });
        online = c.online;
        const std::string name = profile->_UserProfileData->_UserName;
        manager->Login();
        Run();
        // The login itself is scripted to succeed, so this differs from a cancelled login: neither
        // true nor false is raised.
        EXPECT_TRUE(events.empty()) << c.name;
        EXPECT_FALSE(m_settings.Has(setting::FacebookId)) << c.name;
        EXPECT_EQ(manager->meId(), "1") << c.name;
        EXPECT_EQ(manager->previousFacebookId(), "1") << c.name;
        EXPECT_TRUE(sync.handOffs.empty()) << c.name;
        EXPECT_EQ(profile->_UserProfileData->_UserName, name) << c.name;
        online = true;
    }
}

TEST_F(SocialLoginTest, APlayerStillLoggedInIsReadAgainHalfASecondAfterTheStartAsTheSameAccount)
{
    // The stored id equals the one the network will report, which makes this the same account
    // returning.
    m_settings.Set(setting::FacebookId, "42");
    Start({ { "logged_in", true }, { "initialize", { "success" } }, { "graph", Me({ { "id", "42" }, { "name", "Ann" } }) } });
    manager->InitFacebook();
    // The read is due half a second after the start: at 0.4 s it must still be missing, at 0.6 s
    // it must have gone out.
    Run(0.4);
    EXPECT_EQ(Requests(), "initialize,activate");
    Run(0.2);
    EXPECT_EQ(Requests(), "initialize,activate,graph GET /me");
    EXPECT_EQ(sync.handOffs, (std::vector<std::string> { "42" })) << "previous equals the new id: no reward popups";
    EXPECT_EQ(events, (std::vector<bool> { true }));

    // Already initialised (by a resume): only the activation.
    manager->InitFacebook();
    Run();
    EXPECT_EQ(Requests(), "initialize,activate,graph GET /me,activate");
}

TEST_F(SocialLoginTest, AnErasureAsksForALogoutAtTheNextStart)
{
    m_settings.Set(setting::IsRequiredToLogoutFB, 1);
    Start({ { "logged_in", true }, { "initialize", { "success" } } });
    manager->InitFacebook();
    Run();
    // The logout takes the place of the profile read, and the flag falls back to 0 so that the
    // following start does not log out again.
    EXPECT_EQ(Requests(), "initialize,activate,log_out");
    EXPECT_EQ(m_settings.Get(setting::IsRequiredToLogoutFB), 0);
}

TEST_F(SocialLoginTest, LogoutKeepsTheStoredIdSoTheSameAccountAgainIsNoSwitch)
{
    Start({ { "initialized", true }, { "log_in", { "success" } }, { "graph", Me({ { "id", "42" }, { "name", "Ann" } }) } });
    manager->Logout();
    EXPECT_TRUE(events.empty()) << "nobody logged in: nothing";
    manager->Login();
    Run();
    manager->Logout();
    EXPECT_EQ(events, (std::vector<bool> { true, false }));
    EXPECT_FALSE(manager->IsUserLoggedIn());
    EXPECT_EQ(m_settings.Get(setting::FacebookId), "42");
    EXPECT_EQ(manager->meId(), "42");
    manager->Login();
    Run();
    // The first login finds no earlier account and reports "1"; the second reports "42" because
    // the logout left the stored id alone.
    EXPECT_EQ(sync.handOffs, (std::vector<std::string> { "1", "42" }));
}

TEST_F(SocialLoginTest, AResumeReachesTheNetworkOnlyOnceThePlayerHasConsented)
{
    Start({ { "initialize", { "success" } } }, false);
    manager->OnAppPause(false);
    Run();
    EXPECT_EQ(Requests(), "");
    // A second Start brings a new, empty request list, so the check at the end covers the
    // consented round alone.
    Start({ { "initialize", { "success" } } }, true);
    manager->OnAppPause(true);
    manager->OnAppPause(false);
    Run();
    manager->OnAppPause(false);
    // The pause itself sends nothing. The first resume initialises and activates, the later one
    // only activates.
    EXPECT_EQ(Requests(), "initialize,activate,activate");
}

TEST_F(SocialLoginTest, IdsArePathSegmentsOfThePictureAddress)
{
    Start({});
    EXPECT_EQ(manager->PictureUrl("42"), "http://127.0.0.1:9/42/picture?type=large");
    // The slash, question mark, equals sign and hash are escaped as %2F, %3F, %3D and %23 while
    // the dots stay, so the id cannot add a path segment, a query or a fragment.
    EXPECT_EQ(manager->PictureUrl("../me?x=1#"), "http://127.0.0.1:9/..%2Fme%3Fx%3D1%23/picture?type=large");
}

} // namespace
} // namespace tessivo::test
