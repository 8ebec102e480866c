/*
 * Checks the answers ScriptedServices gives with a JSON script and without one. Later takes the
 * place of a timer: after() hands the services a function that stores each delayed answer, and
 * RunAll() fires the stored ones in order and reports their delays. The tests send requests and
 * then call RunAll(), since no callback runs before that. Outcomes() flattens the collected
 * answers into one string to compare.
 */
#include "core/Log.h"
#include "platform/services/ScriptedServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tessivo::test {
namespace {

// Delayed calls kept until the test runs them, with their delays.
struct Later {
    std::vector<std::pair<double, std::function<void()>>> pending;
    ScriptedServices::After after()
    {
        // Holds a pointer to this Later, which must therefore stay in place for as long as the
        // services may schedule a call.
        return [this](double seconds, std::function<void()> call) { pending.emplace_back(seconds, std::move(call)); };
    }
    std::vector<double> RunAll()
    {
        std::vector<double> delays;
        // The batch is taken out before it runs, so a call that schedules another appends to
        // pending and not to the vector being walked, where growth would invalidate the loop. The
        // new call waits for the next RunAll.
        auto now = std::move(pending);
        // A moved-from vector is valid but its contents are unspecified, so it is emptied
        // explicitly.
        pending.clear();
        for (auto& [delay, call] : now) {
            delays.push_back(delay);
            call();
        }
        return delays;
    }
};

// The message follows a colon only when there is one: a plain cancel and an error with message x
// give "cancel,error:x".
std::string Outcomes(const std::vector<SdkAnswer>& answers)
{
    std::string text;
    for (const SdkAnswer& a : answers)
        text += std::string(text.empty() ? "" : ",") + SdkAnswer::Name(a.outcome) + (a.message.empty() ? "" : ":" + a.message);
    return text;
}

TEST(ScriptedServices, WithoutAScriptTheDesktopAnswersAsAPlayerWithoutTheServicesWould)
{
    Later later;
    auto services = ScriptedServices::Make("none", later.after());
    std::vector<SdkAnswer> answers;
    auto keep = [&](const SdkAnswer& a) { answers.push_back(a); };
    services->SignIn(true, keep);
    services->LogIn({ "public_profile" }, keep);
    services->CheckDependencies(keep);
    services->CheckForUpdate(keep);
    services->RequestReview(keep);
    services->LaunchReview("", keep);
    services->Share({ "/tmp/Tessivo.jpg", "Tessivo", "Share via", "Come and play" }, keep);
    EXPECT_TRUE(answers.empty()) << "answers come later, never inside the request";
    later.RunAll();
    EXPECT_EQ(Outcomes(answers), "error:no game_services on the desktop,error:no social on the desktop,success,error:no store on the desktop,"
                                 "error:no store on the desktop,error:no store on the desktop,error:no share on the desktop");
    EXPECT_EQ(services->providerName(), "none");
    // Requests are recorded even when they are answered with an error; for a share the detail
    // joins the picture's path and the text.
    EXPECT_EQ(services->calls().back().detail, "/tmp/Tessivo.jpg : Come and play");
}

TEST(ScriptedServices, AScriptAnswersEachRequestInTurnAndItsLastAnswerRepeats)
{
    const std::string path = ::testing::TempDir() + "tessivo-services-script.json";
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before the services are made from it.
    std::ofstream(path) << R"({ "delay": 0.25,
        "game_services": { "sign_in": ["cancel", "error: the player is offline", { "outcome": "success", "delay": 2 }] },
        "store": { "update": ["success"] },
        "share": { "share": ["maybe"] } })";
    Later later;
    auto services = ScriptedServices::Make("scripted:" + path, later.after());
    EXPECT_EQ(services->providerName(), "scripted");
    std::vector<SdkAnswer> answers;
    auto keep = [&](const SdkAnswer& a) { answers.push_back(a); };
    // Four requests against three scripted answers, so the last one has to repeat.
    for (int i = 0; i < 4; ++i)
        services->SignIn(false, keep);
    services->CheckForUpdate(keep);
    services->RequestReview(keep); // left out of the script: the desktop's answer
    services->Share({ "", "", "", "x" }, keep);    // not an answer: logged, the desktop's answer
    // The first two sign-ins take the script's general 0.25, the third its own 2, and the fourth
    // repeats the third, delay included. Requests that fall back to the desktop's answer still
    // wait the script's 0.25.
    EXPECT_EQ(later.RunAll(), (std::vector<double> { 0.25, 0.25, 2, 2, 0.25, 0.25, 0.25 }));
    EXPECT_EQ(Outcomes(answers),
              "cancel,error:the player is offline,success,success,success,error:no store on the desktop,error:no share on the desktop");
    std::filesystem::remove(path);
}

TEST(ScriptedServices, AnUnreadableScriptOrUnknownProviderGivesTheDesktopsAnswers)
{
    const std::string broken = ::testing::TempDir() + "tessivo-services-broken.json";
    std::ofstream(broken) << "{ not json";
    // Malformed JSON, a missing file and an unknown name all end as provider "none", so the caller
    // gets working services in each case.
    for (const std::string& provider : { "scripted:" + broken, std::string("scripted:/no/such/file.json"), std::string("firebase") }) {
        Later later;
        auto services = ScriptedServices::Make(provider, later.after());
        std::vector<SdkAnswer> answers;
        services->CheckDependencies([&](const SdkAnswer& a) { answers.push_back(a); });
        later.RunAll();
        EXPECT_EQ(services->providerName(), "none") << provider;
        EXPECT_EQ(Outcomes(answers), "success") << provider;
    }
    std::filesystem::remove(broken);
}

TEST(ScriptedServices, AnAnswerDueAfterTheServicesAreGoneIsDropped)
{
    Later later;
    auto services = ScriptedServices::Make("none", later.after());
    int answered = 0;
    services->LogIn({}, [&](const SdkAnswer&) { ++answered; });
    // The scheduled call outlives the services inside later and still runs below. It has to notice
    // that they are gone and leave the callback alone.
    services.reset();
    later.RunAll();
    EXPECT_EQ(answered, 0);
}

} // namespace
} // namespace tessivo::test
