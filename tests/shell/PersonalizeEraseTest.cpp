/*
 * Follows a request to erase personal data from the legal page through its confirmation to the
 * pending screens, its cancellation and its failures. The moment used comes from a server time
 * source the test controls; the updates sent to the cloud are recorded, and the stored settings
 * are what later screens go by. The fixture builds the menu first, so each test opens its screens
 * above it.
 */
#include "MenuFixture.h"

#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "online/RecordingAWSManager.h"
#include "services/links/ConnectivityLink.h"
#include "services/ServerTime.h"
#include "services/StoredGDPRController.h"
#include "shell/InputController.h"
#include "shell/GDPRConnectionError.h"
#include "shell/PersonalizeDataDeleteInfo.h"
#include "shell/PersonalizeDataDeleteRequest.h"
#include "shell/PersonalizeDeleteNotice.h"
#include "shell/PersonalizeLegal.h"

namespace tessivo::test {
namespace {

using namespace std::chrono_literals;

// The server's time as a test answers it: at once, never, or when told.
class StepServerTime final : public ServerTimeSource {
public:
    // Answers inside the call itself, or keeps the callback for the test to run later; an empty
    // answer stands for a time that could not be read.
    void Fetch(WallClock::TimePoint, ServerTime::Done done) override
    {
        ++asked;
        if (hold)
            held = std::move(done);
        else
            done(answer);
    }
    std::optional<WallClock::TimePoint> answer = WallClock::TimePoint { 1714558830s }; // 2024-05-01 10:20:30
    bool hold = false;
    ServerTime::Done held;
    int asked = 0;
};

class PersonalizeEraseTest : public MenuFixture {
protected:
    PersonalizeEraseTest()
    {
        provided.Provide<ServerTimeSource>(time).Provide<ConnectivityLink>(net).Provide<WallClock>(clock);
        MakeMenu();
        Step(1);
    }
    void Open(const std::string& name)
    {
        stack->SpawnUIScreen(name, false, true);
        Step(0.6);
    }
    void Press(const std::string& path, double seconds = 0.6)
    {
        TapOnTop(path);
        Step(seconds);
    }
    // Takes the screen's name, as these texts lie outside the menu, and hides the fixture's
    // one-argument version.
    std::string Shown(const std::string& screen, const std::string& path)
    {
        return stack->GetUIScreen(screen)->Find(path)->GetComponent<Text>()->GetText();
    }
    // "table key=value ..." of every cloud update, in order.
    std::vector<std::string> Updates() const
    {
        std::vector<std::string> out;
        for (const auto& u : cloud.updates) {
            std::string line = u.table;
            for (const auto& v : u.values)
                line += " " + v.fieldKey + "=" + v.fieldValue;
            out.push_back(line);
        }
        return out;
    }
    // Stores what a request leaves behind, without going through the screens: status 1 and the end
    // moment, 2024-05-08 23:59:00 UTC.
    void Pending()
    {
        settings.Set(setting::DataEraseEndDate, "1715212740");
        settings.Set(setting::DeleteReqStatus, 1);
    }

    StepServerTime time;
    RecordingConnectivityLink net;
    RecordingAWSManager cloud;
    ManualWallClock clock { WallClock::TimePoint { 1714558830s } };
    // Built from clock, so it must be declared after it: members are made in the order of their
    // declaration.
    StoredGDPRController consent { settings, clock };
};

TEST_F(PersonalizeEraseTest, ARequestWritesTheRowAndTheItemThenShowsThePendingMoment)
{
    Open("PersonalizeOfferLegal");
    EXPECT_EQ(Shown("PersonalizeOfferLegal", "MainContent/txtYear"), "\u00a9 2024 Tessivo Games");
    Press("MainContent/btnDataRequest", 1);
    ASSERT_EQ(stack->PeekScreenName(), "PersonalizeDataDeleteRequest");
    Press("MainContent/btnErase", 1);
    EXPECT_EQ(time.asked, 1);
    // The deadline is 23:59:00 on the seventh day after the server's date: 1714558830 is May 1,
    // 10:20:30, and 1715212740 is 653910 s later, 7 days and 13 h 38 min 30 s.
    EXPECT_EQ(Updates(), (std::vector<std::string> {
                             "Tessivo_UserProfile delete_request_status=True delete_request_timestamp=1715212740 "
                             "delete_request_current_timestamp=1714558830",
                             "Personalizedata_DeleteReq_Info GameName=Tessivo Delete_Time=2024-05-08 23:59:00",
                         }));
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "PersonalizeDataDeleteInfo" }));
    EXPECT_EQ(Shown("PersonalizeDataDeleteInfo", "MainContent/txtMoment"), "May 8, 2024 11:59 PM UTC");
    EXPECT_EQ(settings.Get(setting::DataEraseEndDate), "1715212740");
    EXPECT_EQ(settings.Get(setting::DeleteReqCurrentTimeStamp), "1714558830");
    EXPECT_FALSE(InputController::isLoading) << "the overlay is gone";

    Press("MainContent/btnBack", 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu" }));
}

TEST_F(PersonalizeEraseTest, OfflineTheEraseButtonOpensTheConnectionMessageAndSendsNothing)
{
    net.online = false;
    Open("PersonalizeDataDeleteRequest");
    Press("MainContent/btnErase");
    EXPECT_EQ(stack->PeekScreenName(), "ConnectionLostPopup");
    EXPECT_FALSE(InputController::isLoading);
    EXPECT_EQ(time.asked, 0);
    EXPECT_TRUE(cloud.updates.empty());
}

TEST_F(PersonalizeEraseTest, WithoutAnAnswerTheErrorOpensAfter45SecondsAndALateAnswerChangesNothing)
{
    // An empty answer that comes at once and one that comes too late end alike. The first pass
    // leaves time.answer empty, which does not matter in the second, where hold keeps it from
    // being used.
    for (bool unreadable : { true, false }) {
        SCOPED_TRACE(unreadable ? "no time" : "late answer");
        time.hold = !unreadable;
        time.answer = unreadable ? std::nullopt : time.answer;
        Open("PersonalizeDataDeleteRequest");
        Press("MainContent/btnErase");
        EXPECT_TRUE(InputController::isLoading) << "the overlay holds the screen";
        // With the 0.6 s of Press this is 44.6 s after the tap, and the next step makes it 46.1 s,
        // on either side of the 45 s limit.
        Step(44);
        EXPECT_EQ(stack->PeekScreenName(), "PersonalizeDataDeleteRequest");
        Step(1.5);
        EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "PersonalizeDataDeleteRequest", "GDPRConnectionError" }));
        EXPECT_FALSE(InputController::isLoading);
        // Set in the second pass alone. The answer is a good one, yet after the error it must
        // store nothing and send nothing.
        if (time.held) {
            time.held(WallClock::TimePoint { 1714558830s });
            Step(1);
        }
        EXPECT_EQ(stack->PeekScreenName(), "GDPRConnectionError");
        EXPECT_TRUE(cloud.updates.empty());
        EXPECT_FALSE(settings.Has(setting::DataEraseEndDate));
        Press("MainContent/btnOk", 1);
        Press("MainContent/btnClose", 1);
        EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu" }));
    }
}

TEST_F(PersonalizeEraseTest, ACancellationClearsTheRowTheItemAndTheStoredRequest)
{
    Pending();
    Open("PersonalizeOfferLegal");
    // The same button that opens the request screen leads to the pending one while a request is
    // stored.
    Press("MainContent/btnDataRequest", 1);
    ASSERT_EQ(stack->PeekScreenName(), "PersonalizeDataDeleteInfo");
    // This is 70 s after the fixed clock, so the row is seen to carry the server's moment of the
    // cancellation.
    time.answer = WallClock::TimePoint { 1714558900s };
    Press("MainContent/btnCancel", 1);
    EXPECT_EQ(Updates(), (std::vector<std::string> { "Tessivo_UserProfile delete_request_status=False delete_request_timestamp=NULL "
                                                     "delete_request_current_timestamp=1714558900" }));
    EXPECT_EQ(cloud.deleteRequests, 1);
    EXPECT_FALSE(settings.Has(setting::DataEraseEndDate));
    // The status is stored as 0 while the end date is removed; the -1 tells a missing status from
    // a stored 0.
    EXPECT_EQ(settings.Find(setting::DeleteReqStatus).value_or(-1), 0);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu" }));
}

TEST_F(PersonalizeEraseTest, TheNoticeOffersOnlyQuittingUntilTheRequestIsCancelled)
{
    Pending();
    Open("PersonalizeDeleteNotice");
    EXPECT_EQ(Shown("PersonalizeDeleteNotice", "MainContent/txtMoment"), "May 8, 2024 11:59 PM UTC");
    // Back does not close the notice: the question to quit opens above it, and No leads back to
    // the notice, where Cancel is then tapped.
    stack->OnBackButtonPressed(false);
    Step(0.6);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "PersonalizeDeleteNotice", "QuitGamePopup" }));
    Press("MainContent/btnNo", 1);
    Press("MainContent/btnCancel", 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu" }));
    EXPECT_FALSE(consent.IsDeleteRequestInProcess());
}

} // namespace
} // namespace tessivo::test
