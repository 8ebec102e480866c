/*
 * Checks what analytics calls send to the service, in which order and when. Session wires the
 * analytics and the service's controller to a hand-stepped timer, in-memory settings and a stack
 * of screen names, and a recording service keeps what arrives. Most tests first call
 * InitializeFirebase, because nothing is sent before the service is ready, and then compare the
 * recorded entries with a full list. The last test leaves Session aside and reads the lines that
 * the desktop writers put into files.
 */
#include "ReadyAnalytics.h"
#include "StepTimer.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "online/GameUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tessivo {
namespace {

using Entry = RecordingAnalyticsService::Entry;
using nlohmann::json;

// The analytics of the main scene before its service started: a stepped clock, a screen stack of names.
struct Session {
    // Member order matters: analytics is built from the service, the timer and userType, and
    // screens from screenEvent, so those have to be declared first. They also outlive their users,
    // as members are destroyed in reverse order.
    test::StepTimer timer;
    Settings stored;
    Locator::Scope scope;
    RecordingAnalyticsService service;
    FirebaseController firebase { {}, &service };
    GameUser userType = GameUser::Live;
    // The user type is read through a callback, so a test can still change userType after the
    // Session is built.
    Analytics analytics { &service, timer.After(), [this] { return userType; } };
    Event<bool, const std::string&> screenEvent;
    Sink<bool, const std::string&> screens { screenEvent };
    std::vector<std::string> stack;

    Session()
    {
        scope.Provide<Settings>(stored);
        // The second callback names the screen on top, or gives an empty string when the stack is
        // empty.
        analytics.OnEnable({ &screens, [this] { return stack.empty() ? std::string() : stack.back(); } });
    }
    void Open(const std::string& name)
    {
        // Pushed before the event goes out, so a listener that asks for the top screen already
        // gets the new one.
        stack.push_back(name);
        screenEvent.Invoke(true, name);
    }
    void Close()
    {
        // Copied, because pop_back destroys the string. The pop comes before the event, so the top
        // is already the screen underneath.
        const std::string name = stack.back();
        stack.pop_back();
        screenEvent.Invoke(false, name);
    }
    // Screen views as (name, when).
    std::vector<std::pair<std::string, double>> views;
    void Watch()
    {
        // What the service got at each step, read as views.
        for (const auto& e : service.entries)
            if (e.kind == "event" && e.name == "screen_view")
                views.emplace_back(e.value["screen_name"].get<std::string>(), timer.now);
        // Cleared after reading, so each view is noted once, with the time of the step in which it
        // arrived.
        service.entries.clear();
    }
    void StepTo(double until)
    {
        // Steps of 0.05 s keep the noted times exact to one step. The 1e-9 keeps rounding in the
        // summed times from dropping the last step.
        while (timer.now + 0.05 < until + 1e-9) {
            timer.AdvanceTo(timer.now + 0.05);
            Watch();
        }
    }
};

TEST(Analytics, NothingReachesTheServiceBeforeItReportedReadyAndEverythingAfter)
{
    Session run;
    // The same calls run before and after the start, so the only difference is whether the service
    // is ready.
    auto everyCall = [&] {
        run.analytics.LogEventWithoutParameters("ads_init_start");
        run.analytics.LogEventWithSingleParameter("e", "p", "v");
        run.analytics.SetUserProperty(Analytics::UserProperty::ScoreAchieved, "120");
        run.analytics.TutorialStart();
        run.firebase.LogCrashlyticsCustomKeys("CurrentScreen", "MainMenu");
        run.firebase.LogCrashlyticsLogs("SetPieceBack_1");
        run.Open("MainMenu");
        // One second is longer than a screen has to stay on top, so a view that is due has gone
        // out by the end.
        run.timer.AdvanceTo(run.timer.now + 1);
    };
    everyCall();
    EXPECT_TRUE(run.service.entries.empty());
    EXPECT_FALSE(run.stored.Has(setting::TutorialBegin)) << "a once-only event held back before the start is sent later";

    run.Close();
    run.firebase.InitializeFirebase();
    // Lets the entries of the service's own start arrive, so that the clear below removes them
    // from the comparison.
    run.timer.AdvanceTo(run.timer.now + 0.5);
    run.service.entries.clear();
    everyCall();
    // The screen view comes last because it waits for its delay, while the other calls are passed
    // on at once.
    const std::vector<Entry> want {
        { "event", "ads_init_start", json::object() },
        { "event", "e", { { "p", "v" } } },
        { "property", "ScoreAchieved", "120" },
        { "event", "tutorial_begin", json::object() },
        { "key", "CurrentScreen", "MainMenu" },
        { "log", "SetPieceBack_1", nullptr },
        { "event", "screen_view", { { "screen_name", "MainMenu" } } },
    };
    EXPECT_EQ(run.service.entries, want);
}

TEST(Analytics, TheServiceTurnsCollectionOnHalfASecondAfterItsStartForLiveUsersOnly)
{
    // The two types run the same steps; only Live may leave entries, and a Local user's list stays
    // empty even at 0.5 s.
    for (GameUser type : { GameUser::Live, GameUser::Local }) {
        Session run;
        run.userType = type;
        run.firebase.InitializeFirebase();
        run.timer.AdvanceTo(0.49);
        EXPECT_TRUE(run.service.entries.empty());
        run.timer.AdvanceTo(0.5);
        const std::vector<Entry> live { { "collection", "", true }, { "timeout", "", 60.0 } };
        EXPECT_EQ(run.service.entries, type == GameUser::Live ? live : std::vector<Entry> {});
    }
}

TEST(Analytics, AScreenOnTopForLessThanItsDelayIsNotReportedAndNoScreenTwiceInARow)
{
    Session run;
    run.firebase.InitializeFirebase();
    run.Open("MainMenu");
    run.StepTo(1);
    run.Open("CoinShopPopup");
    run.StepTo(1.3);
    // The shop was on top for 0.3 s, less than the 0.4 s needed. Closing it starts a new wait for
    // the menu, so that view comes at 1.3 + 0.4 = 1.7.
    run.Close(); // back to the menu before the shop's view was due
    run.StepTo(2);
    run.Open("SettingsPopup");
    run.StepTo(2.5);
    run.Open("SettingsPopup"); // the same name again
    run.StepTo(3);
    run.Close(); // the first settings screen is on top again: not reported twice
    // This second close uncovers the menu at 3, which makes its view due at 3.4.
    run.Close();
    run.StepTo(3.6);
    run.Close(); // the last screen: nothing is on top to report
    run.StepTo(4.5);
    // The first two entries have the same name because the shop opened between them was never
    // reported itself.
    const std::vector<std::pair<std::string, double>> want { { "MainMenu", 0.4 }, { "MainMenu", 1.7 }, { "SettingsPopup", 2.4 },
                                                             { "MainMenu", 3.4 } };
    ASSERT_EQ(run.views.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(run.views[i].first, want[i].first);
        // Views are only read every 0.05 s, so a time may be off by one step; the extra 0.001
        // covers rounding.
        EXPECT_NEAR(run.views[i].second, want[i].second, 0.051) << i;
    }
}

TEST(Analytics, OnceOnlyEventsAndTheirStoredMarks)
{
    Session run;
    // The timer is not moved afterwards, so the collection entries due half a second later do not
    // appear in the list.
    run.firebase.InitializeFirebase();
    // Only a level above the highest one stored is sent: 3 goes out, 2 and the second 3 do not, 4
    // does. The stored mark ends at 4.
    for (int level : { 3, 2, 3, 4 })
        run.analytics.LogNewLevelStartEvent(level);
    run.analytics.LogNewLevelFailEvent(2);
    run.analytics.TutorialStart();
    run.analytics.TutorialStart();
    run.analytics.TutorialEnd();
    run.analytics.LogChapterCompletedEvent("1");
    run.analytics.LogChapterCompletedEvent("1");
    run.analytics.LogChapterCompletedEvent("2");
    run.analytics.LogFirstLevelPlayedEvent();
    run.analytics.LogFirstLevelPlayedEvent();
    std::vector<std::string> sent;
    // An event without parameters becomes its bare name; others get their JSON appended, which
    // allows one comparison of names, values and order.
    for (const auto& e : run.service.entries)
        sent.push_back(e.name + (e.value.empty() ? "" : " " + e.value.dump()));
    const std::vector<std::string> want {
        R"(level_start {"levelname":"level-3"})", R"(level_start {"levelname":"level-4"})", R"(level_fail {"levelname":"level-2"})",
        "tutorial_begin", "tutorial_complete", R"(chapter_completed {"chapter":"chapter-1"})",
        R"(chapter_completed {"chapter":"chapter-2"})", "first_level_finished",
    };
    EXPECT_EQ(sent, want);
    EXPECT_EQ(run.stored.Get(setting::LevelStart), 4);
    // Each chapter has its own mark, which is why chapter 2 is still sent after chapter 1.
    EXPECT_EQ(run.stored.Get(setting::ChapterCompleted("2")), 1);
}

TEST(Analytics, AdFailuresGoOutWithANumericCodeAndNotWithoutTheirDetails)
{
    Session run;
    run.firebase.InitializeFirebase();
    // The last argument picks the event name: 2 gives the "boost_" form, while the text form below
    // with flag "1" gives the plain name.
    run.analytics.LogVideoAdsFailInfo("net", 3, "no fill", 2);
    // An empty message here, or an empty domain in the next call, is enough to hold the event
    // back.
    run.analytics.LogVideoAdsFailInfo("net", 3, "", 1);
    run.analytics.LogBannerAdsFailInfo("", 3, "no fill");
    // The ad listeners' text form.
    run.analytics.LogEvent("adfailinfo_video", { { "domain", "net" }, { "code", "0" }, { "message", "timeout" }, { "flag", "1" } });
    run.analytics.LogEvent("adfailinfo_interstitial", { { "domain", "net" }, { "code", "3" }, { "message", "" } });
    run.analytics.LogVirtualCurrencySpent(Analytics::VirtualCurrency::Coin, "theme", 250);
    const std::vector<Entry> want {
        { "event", "boost_adfailinfo_video", { { "domain", "net" }, { "code", 3 }, { "message", "no fill" } } },
        { "event", "adfailinfo_video", { { "domain", "net" }, { "code", 0 }, { "message", "timeout" } } },
        { "event", "spend_virtual_currency", { { "virtual_currency_name", "Coin" }, { "item_name", "theme" }, { "value", 250 } } },
    };
    EXPECT_EQ(run.service.entries, want);
}

TEST(Analytics, TheDesktopWritesALineAtEachCallAndKeepsOneOlderFileBeyondItsCap)
{
    // The process id in the name keeps test runs at the same time out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("tessivo-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // 1714558830250 ms is written as 1714558830.25, in seconds with the fraction kept.
    ManualWallClock clock { WallClock::TimePoint { std::chrono::milliseconds(1714558830250) } };
    JsonLinesAnalytics events(folder.string(), clock);
    // A cap of 200 is small enough for twelve breadcrumbs to move the file aside more than once.
    JsonLinesCrashReport crashes(folder.string(), clock, 200);
    events.LogEvent("power_used_bombpower", { { "gamemode", "classic" } });
    events.SetUserProperty("ScoreAchieved", "120");
    for (int i = 0; i < 12; ++i)
        crashes.SetCustomKey("CurrentScreen", "Screen" + std::to_string(i));

    auto lines = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<json> out;
        // A half-written line would make json::parse throw, so this also checks that each line is
        // complete.
        for (std::string line; std::getline(in, line);)
            out.push_back(json::parse(line));
        return out;
    };
    // Both writers are still alive here, so the lines have to reach the file at each call and not
    // only when a writer closes.
    const auto kept = lines(folder / "analytics.jsonl");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], (json { { "time", 1714558830.25 }, { "event", "power_used_bombpower" }, { "parameters", { { "gamemode", "classic" } } } }));
    EXPECT_EQ(kept[1]["userProperty"], "ScoreAchieved");

    // Without a crash the breadcrumbs are there as set; past the cap the older ones move aside once.
    const auto now = lines(folder / "crash_breadcrumbs.jsonl");
    const auto older = lines(folder / "crash_breadcrumbs.jsonl.1");
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.back()["value"], "Screen11");
    // The file may pass its cap by a little; the test allows 80 bytes on top of the 200.
    EXPECT_LE(std::filesystem::file_size(folder / "crash_breadcrumbs.jsonl"), 200u + 80u);
    // Twelve lines were written. Fewer in the two files together means that an earlier older file
    // was replaced.
    EXPECT_EQ(now.size() + older.size() < 12, true) << "the oldest generation is dropped";
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tessivo
