// The support form on its real template: the e-mail pattern, the markers and
// the send button's readiness, and what a send hands over and shows.

#include "ShellFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "online/SupportUpload.h"
#include "platform/App.h"
#include "platform/driver/ScriptDriver.h"
#include "services/links/ConnectivityLink.h"
#include "shell/ShellManagers.h"
#include "shell/SupportPopup.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace tessivo::test {
namespace {

// Each case runs on its own and failures do not stop the loop, so one wrong verdict still leaves
// the rest of the table checked. The reason text in a case is what a failure prints.
TEST(SupportEmailTest, ThePatternAndTheTrim)
{
    struct Case {
        std::string text;
        bool accepted;
        const char* why;
    };
    const std::string longValid = std::string(243, 'a') + "@example.com"; // 255 characters
    // The text is 3 + 20 * 12 + 1 = 244 characters, shorter than the accepted one of 255, so its
    // length cannot be what rejects it. Only the last label, the single "1", breaks the rule of
    // two characters. A matcher that backtracks through every split of the labels before giving up
    // could run practically forever here.
    std::string hostile = "ab@"; // dotted labels that fail only at the last character
    for (int i = 0; i < 20; ++i)
        hostile += "aaaaaaaaaaa.";
    hostile += "1";
    const Case cases[] = {
        { "ab@cd.ef", true, "two letters, @, two letters, a dot, two letters" },
        { "first.last@mail.example.org", true, "dotted local part and labels" },
        { "Ab-9@Cd-x.Ef", true, "upper case and hyphens" },
        { "ab@c.ef", false, "a label before the last needs two characters" },
        { "ab@cd.e", false, "the last label needs two" },
        { "a@cd.ef", true, "one ASCII letter" },
        { "1@cd.ef", false, "a single digit" },
        { "_@cd.ef", false, "a single underscore" },
        { "12@cd.ef", true, "two such characters" },
        { "ab@1.2.3.4", true, "an address as four numbers" },
        { "abcd.ef", false, "no at-sign" },
        { "ab@@cd.ef", false, "two at-signs" },
        { "jörg@beispiel.de", true, "a Unicode local part" },
        { "名前@example.jp", true, "ideographs are word characters" },
        { "ü@example.com", false, "one letter must be ASCII" },
        { "ab@ämple.com", false, "labels start with an ASCII letter or digit" },
        { longValid, true, "255 characters" },
        { hostile, false, "a long text that fails late, checked in bounded time" },
        { " ab@cd.ef ", false, "spaces are the form's to trim, not the pattern's" },
        { "ab@cd.ef\n", false, "nothing after the end" },
        { "ab\xff@cd.ef", false, "broken UTF-8" },
        { "", false, "empty" },
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        // Only the first 40 characters go into the failure message, which keeps the two long cases
        // readable.
        EXPECT_EQ(SupportPopup::IsEmail(c.text), c.accepted) << c.why << ": " << c.text.substr(0, 40);
        // The limit applies to each case by itself and is generous, so a slow machine passes while
        // runaway backtracking does not.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.why;
    }

    EXPECT_EQ(SupportPopup::Trim(" \t ab@cd.ef \n"), "ab@cd.ef");
    // In UTF-8 these two spaces take three and two bytes, so a trim that tests single bytes for
    // ASCII white space would leave them in place.
    EXPECT_EQ(SupportPopup::Trim("\u3000ab@cd.ef\u00a0"), "ab@cd.ef") << "ideographic and no-break spaces too";
    EXPECT_EQ(SupportPopup::Trim(" x "), "x");
    EXPECT_EQ(SupportPopup::Trim("   "), "");
}

class SupportPopupTest : public ShellFixture {
protected:
    SupportPopupTest()
    {
        provided.Provide<SupportUpload>(backend).Provide<ConnectivityLink>(connectivity);
        MakeAudioController();
        locale = scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();
        // The language has to be loaded before the form is spawned, because the form keeps the
        // topic texts it opened with.
        Settle();
        Prespawn("ConnectionLostPopup", false);
        stack->SpawnUIScreen("SupportPopup", false, true);
        Step(0.7);
    }

    // Waits for the load and then runs a frame before asking again. The cap of 100 rounds ends the
    // loop even if the manager keeps reporting a load, and with nothing loading it returns at
    // once.
    void Settle()
    {
        for (int i = 0; i < 100 && locale->IsLoading(); ++i) {
            locale->WaitForLoad();
            Frame();
        }
    }
    GameObject* Part(const std::string& path) { return canvas->Find("SupportPopup/MainContent/" + path); }
    // A path that finds nothing counts as not shown, so a marker renamed in the template reads as
    // hidden here. Activity is asked through the hierarchy, so a part under an inactive parent is
    // hidden too.
    bool Shown(const std::string& path)
    {
        GameObject* part = Part(path);
        return part && part->ActiveInHierarchy();
    }
    // Topic 0 is the "Choose a topic" entry and means that nothing is chosen; real topics start at
    // 1. The values are set in one go, without focus or key input.
    void Fill(const std::string& email, int topic, const std::string& message)
    {
        Part("Email")->GetComponent<InputField>()->SetText(email);
        Part("Topic")->GetComponent<Dropdown>()->SetValue(topic);
        Part("Message")->GetComponent<InputField>()->SetText(message);
    }
    bool Ready() { return Part("Send")->GetComponent<Button>()->Interactable(); }
    // Send as the button does: the tap, then the action half a second later.
    void Send()
    {
        // The event is raised directly, so a send goes through even while Ready() is false. The
        // marker tests depend on that.
        Part("Send")->GetComponent<Button>()->OnClick.Invoke();
        Step(0.6);
    }
    // The names come back in the order of this list, not in the order they appeared, so expected
    // lists must follow it.
    std::vector<std::string> Markers()
    {
        std::vector<std::string> shown;
        for (const char* m : { "EmailFailed", "DropDownFailed", "ContentFailed", "SendFailed" })
            if (Shown(m))
                shown.push_back(m);
        return shown;
    }

    // With hold set, the backend keeps its reply until Answer() is called; otherwise answer
    // decides how a send turns out. Every send that reaches it is kept in sends.
    RecordingSupportUpload backend;
    RecordingConnectivityLink connectivity;
    LocaleManager* locale = nullptr;
};

TEST_F(SupportPopupTest, ReadinessAndTheMarkers)
{
    EXPECT_TRUE(Part("Email")->GetComponent<InputField>()->IsFocused()) << "the e-mail field takes the focus";
    EXPECT_EQ(Part("Topic/Caption")->GetComponent<Text>()->GetText(), "Choose a topic");
    EXPECT_FALSE(Ready());

    // The address is three characters long but only one after trimming, the topic is unchosen and
    // the message is empty. Each field fails its own check, so the form must not stop at the first
    // fault.
    Fill(" x ", 0, "");
    Send();
    EXPECT_EQ(Markers(), (std::vector<std::string> { "EmailFailed", "DropDownFailed", "ContentFailed" })) << "all three at once";
    EXPECT_TRUE(backend.sends.empty());

    Part("Email")->GetComponent<InputField>()->SetText("xy");
    EXPECT_EQ(Markers(), (std::vector<std::string> { "DropDownFailed", "ContentFailed" })) << "two characters hide it; the pattern waits for the send";
    Part("Topic")->GetComponent<Dropdown>()->SetValue(2);
    // The caption is dark for a chosen topic and turns back to the lighter placeholder colour when
    // entry 0 is selected again.
    EXPECT_EQ(Part("Topic/Caption")->GetComponent<Text>()->GetColor(), (Color { 0.21f, 0.21f, 0.21f, 1 }));
    Part("Message")->GetComponent<InputField>()->SetText("   ");
    EXPECT_TRUE(Markers().empty());
    EXPECT_TRUE(Ready()) << "a message of spaces counts as written";
    EXPECT_GT(Part("Send/ok_text")->GetComponent<Text>()->OutlineWidth(), 0) << "the ready mark";

    // Readiness looks only at whether something is filled in, so "xy" enables the button and the
    // pattern turns it down at the send.
    Send();
    EXPECT_EQ(Markers(), (std::vector<std::string> { "EmailFailed" })) << "xy is no address";

    Part("Topic")->GetComponent<Dropdown>()->SetValue(0);
    EXPECT_EQ(Part("Topic/Caption")->GetComponent<Text>()->GetColor(), (Color { 0.82f, 0.65f, 0.476f, 1 }));
    EXPECT_FALSE(Ready());
    Send();
    EXPECT_TRUE(Shown("DropDownFailed"));
    // This covers all the sends of the test: none of them got past the checks.
    EXPECT_TRUE(backend.sends.empty());
}

TEST_F(SupportPopupTest, ASendThatIsStoredClosesTheFormAndConfirms)
{
    // The language changes while the form is already open. The topic must still be handed over as
    // the English "Suggestion", the text the form was opened with.
    locale->ChangeLocale("German");
    Settle(); // the topics keep the language the form opened in
    // Holding the reply makes the state between the send and its answer visible: the form still
    // open and the button disabled.
    backend.hold = true;
    // The spaces and the tab around the address must go, while the two spaces that begin the
    // message must stay.
    Fill("  player@example.com \t", 2, "  Two spaces first, kept.");
    Send();
    ASSERT_EQ(backend.sends.size(), 1u);
    EXPECT_EQ(backend.sends[0].email, "player@example.com");
    EXPECT_EQ(backend.sends[0].message, "  Two spaces first, kept.");
    EXPECT_EQ(backend.sends[0].queryType, "Suggestion");
    EXPECT_EQ(stack->PeekScreenName(), "SupportPopup") << "open until the backend answers";
    EXPECT_FALSE(Ready()) << "no second send while one is out";

    // No frame runs between the answer and the checks, so closing the form and creating the
    // notification have to happen within the answer itself.
    backend.Answer(true);
    EXPECT_TRUE(StackNames().empty());
    GameObject* note = canvas->Find("Support_Notification");
    ASSERT_TRUE(note);
    EXPECT_EQ(RectOf(*note).SizeDelta(), (Vec2 { 0, 0 }));
    Step(3.5);
    EXPECT_FALSE(canvas->Find("Support_Notification")) << "it goes by itself";
}

TEST_F(SupportPopupTest, ASendThatFailsKeepsTheFormAndSaysSo)
{
    backend.answer = false;
    Fill("player@example.com", 1, "Hello");
    Send();
    EXPECT_EQ(stack->PeekScreenName(), "SupportPopup");
    EXPECT_FALSE(canvas->Find("Support_Notification")) << "no confirmation for a message that was not stored";
    EXPECT_EQ(Markers(), (std::vector<std::string> { "SendFailed" }));
    EXPECT_EQ(Part("Message")->GetComponent<InputField>()->GetText(), "Hello") << "nothing typed is lost";
    EXPECT_TRUE(Ready()) << "and it can be sent again";

    // The fields are not filled again: the second send uses what the failed one left in the form,
    // and the backend counts both.
    backend.answer = true;
    Send();
    EXPECT_EQ(backend.sends.size(), 2u);
    EXPECT_TRUE(canvas->Find("Support_Notification"));
}

TEST_F(SupportPopupTest, OfflineTheFormStaysAndNothingIsSent)
{
    // The connection drops only after the form has opened, so it has to be checked at the send.
    // Being offline brings up the popup and not the SendFailed marker, which stands for a send
    // that was tried.
    connectivity.online = false;
    Fill("player@example.com", 1, "Hello");
    Send();
    EXPECT_EQ(stack->PeekScreenName(), "ConnectionLostPopup");
    EXPECT_TRUE(backend.sends.empty());
    EXPECT_TRUE(Markers().empty());
}

TEST_F(SupportPopupTest, TheDesktopWithoutACloudReportsNotSent)
{
    // The form is already open, so the send has to look the service up afresh to reach the
    // fallback.
    provided.Provide<SupportUpload>(SupportUpload::Fallback());
    Fill("player@example.com", 1, "Hello");
    Send();
    EXPECT_EQ(Markers(), (std::vector<std::string> { "SendFailed" }));
}

TEST_F(SupportPopupTest, AnAnswerAfterTheFormClosedIsDropped)
{
    backend.hold = true;
    Fill("player@example.com", 1, "Hello");
    Send();
    stack->OnBackButtonPressed(true); // the back key while the send is out
    Step(0.1);
    EXPECT_TRUE(StackNames().empty());
    // The answer arrives when its form is already gone. Even a success must then change nothing on
    // the screen.
    backend.Answer(true);
    EXPECT_FALSE(canvas->Find("Support_Notification"));
}

// The whole way a message takes in the real app: typed through the driver as
// the platform types it, in Japanese and in Arabic, and handed over unchanged.
TEST(SupportAppTest, AMessageInJapaneseAndArabicReachesTheSendUnchanged)
{
    // The process id keeps test runs that go on side by side out of each other's data.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tessivo-support-" + std::to_string(::getpid()));
    RecordingSupportUpload backend;
    RecordingConnectivityLink connectivity;
    Locator::Scope provided;
    provided.Provide<SupportUpload>(backend).Provide<ConnectivityLink>(connectivity);
    provided.Set(InputController::_canInput, true).Set(InputController::isLoading, false);
    AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    {
        // The app lives in its own block so that it is destroyed before its data directory is
        // removed.
        App app(options);
        ShellManagers::Create(app);
        // The address is typed without a tap because the e-mail field has the focus on opening. In
        // the second message line the first space after "type" ends the command and the next one
        // is text, which gives the single space between the Japanese and the Arabic part.
        std::istringstream script("wait 0.5\nopen SupportPopup\nwait 0.7\ntype player@example.jp\n"
                                  "tap SupportPopup/MainContent/Topic\nwait 0.1\ntap SupportPopup/Dropdown List/Item 1\n"
                                  "tap SupportPopup/MainContent/Message\ntype アプリが止まります。\ntype  \u060c مرحبا بالعالم\n"
                                  "tap SupportPopup/MainContent/Send\nwait 1\n");
        std::ostringstream out, err;
        EXPECT_EQ(ScriptDriver(app, out, err).RunInteractive(script), ScriptDriver::kOk) << err.str();
    }
    // Removed before the assertion below, which would otherwise leave the directory behind when it
    // fails.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(backend.sends.size(), 1u);
    EXPECT_EQ(backend.sends[0].email, "player@example.jp");
    EXPECT_EQ(backend.sends[0].message, "アプリが止まります。 \u060c مرحبا بالعالم");
    EXPECT_EQ(backend.sends[0].queryType, "Report a problem");
}

// The markers show only after a send, so the every-screen language check never
// sees them: here they are shown in every language, in both orientations.
TEST(SupportAppTest, TheMarkersFitAndAreDrawnInEveryLanguage)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tessivo-markers-" + std::to_string(::getpid()));
    RecordingConnectivityLink connectivity;
    Locator::Scope provided;
    provided.Provide<ConnectivityLink>(connectivity);
    provided.Set(InputController::_canInput, true).Set(InputController::isLoading, false);
    AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    {
        App app(options);
        StackManager& stack = ShellManagers::Create(app);
        LocaleManager* locale = LocaleManager::Instance();
        ASSERT_TRUE(locale);
        // Runs commands on the one app, which keeps its state from call to call though each call
        // has a new driver. Output lines that start with a brace are parsed as dumps and returned
        // in order; other lines are skipped.
        auto run = [&](const std::string& commands) {
            std::istringstream script(commands);
            std::ostringstream out, err;
            EXPECT_EQ(ScriptDriver(app, out, err).RunInteractive(script), ScriptDriver::kOk) << err.str();
            std::vector<nlohmann::json> dumps;
            std::istringstream answers(out.str());
            for (std::string line; std::getline(answers, line);)
                if (!line.empty() && line[0] == '{')
                    dumps.push_back(nlohmann::json::parse(line));
            return dumps;
        };
        // A copy, so the loop does not run over the manager's own list while it switches
        // languages.
        const std::vector<Locale> languages = locale->locales;
        for (const Locale& language : languages) {
            SCOPED_TRACE(language.languageName);
            locale->ChangeLocale(language);
            for (int i = 0; i < 100 && locale->IsLoading(); ++i) {
                locale->WaitForLoad();
                app.Step();
            }
            run("open SupportPopup\nwait 0.7\n");
            GameObject* form = stack.PeekScreen();
            ASSERT_TRUE(form && form->GetComponent<SupportPopup>());
            // Called directly on the component instead of through the button; the wait that begins
            // the next script gives the markers time to show.
            form->GetComponent<SupportPopup>()->OnSendButtonPressed(); // nothing filled in: every marker
            int markers = 0;
            // Dumps once at the current size and once at 1280 x 720, then goes back to 720 x 1280
            // so the next language starts upright.
            for (const nlohmann::json& dump : run("wait 0.6\ndump\nresize 1280 720\nwait 0.5\ndump\nresize 720 1280\nwait 0.5\n"))
                for (const auto& screen : dump["screens"])
                    for (const auto& text : screen["texts"])
                        if (text["path"].get<std::string>().ends_with("Failed")) {
                            ++markers;
                            EXPECT_TRUE(text["fits"].get<bool>()) << dump["size"] << " " << text["path"] << ": " << text["text"];
                            EXPECT_EQ(text["missingGlyphs"], "") << text["path"];
                        }
            // Three markers in two dumps make six. Without this count the checks above would pass
            // when no marker was found at all.
            EXPECT_EQ(markers, 6) << "three markers in each orientation";
            // The form must be closed and gone before the next round, since it takes its texts in
            // the language it opens in.
            stack.OnBackButtonPressed(true);
            run("wait 0.6\n");
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tessivo::test
