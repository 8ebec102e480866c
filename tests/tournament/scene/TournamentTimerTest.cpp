#include "TournamentWorld.h"

#include "engine/ui/Text.h"
#include "tournament/scene/Tournament_TxtTimer.h"

namespace tessivo::test {
namespace {

class TournamentTimerTest : public ::testing::Test {
protected:
    TournamentWorld w;
};

TEST_F(TournamentTimerTest, TicksFromTheStartAndClosesAtZero)
{
    std::vector<std::string> heard;
    Connections listen;
    listen.Add(TournamentTimerController::OnTournamentTimerUpdateEvent, [&](const std::string& text) { heard.push_back(text); });
    w.timer->TournamentRemainingTime = 900;
    w.timer->StartTimer();
    w.timer->TournamentRemainingTime = 600; // a later entry sets a new time and starts again: one repeating call
    w.timer->StartTimer();
    EXPECT_DOUBLE_EQ(w.timer->TournamentRemainingTime, 599); // the first tick comes at once
    w.Step(1);
    EXPECT_DOUBLE_EQ(w.timer->TournamentRemainingTime, 598);

    w.timer->TournamentRemainingTime = 1.5;
    heard.clear();
    w.Step(2);
    EXPECT_DOUBLE_EQ(w.timer->TournamentRemainingTime, 0);
    EXPECT_FALSE(w.timer->IsTicking());
    EXPECT_TRUE(w.board->IsTournamentComplete());
    // At zero: the over text, the zero time, and the over text again, which stays.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.back(), TournamentTimerController::OverText());
    EXPECT_EQ(heard[heard.size() - 2], "00 : 00 : 00");
    EXPECT_EQ(heard[heard.size() - 3], TournamentTimerController::OverText());
}

TEST_F(TournamentTimerTest, TimeAwayIsTakenOffOnce)
{
    w.timer->TournamentRemainingTime = 1000;
    w.timer->StartTimer();
    // Focus lost for 30 s while the frames, and so the ticks, run on.
    w.timer->OnAppPauseResumeHandle(true);
    w.Step(30);
    w.timer->OnAppPauseResumeHandle(false);
    EXPECT_NEAR(w.timer->TournamentRemainingTime, 1000 - 1 - 30, 1);

    // In the background without frames: the whole time away comes off at the resume.
    const double before = w.timer->TournamentRemainingTime;
    w.timer->OnAppPauseResumeHandle(true);
    w.Away(30);
    w.timer->OnAppPauseResumeHandle(false);
    EXPECT_NEAR(w.timer->TournamentRemainingTime, before - 30, 1);
}

TEST_F(TournamentTimerTest, ALabelShowsItsOwnFormOrTheOverText)
{
    GameObject* object = w.scene.CreateObject("label");
    Text* text = object->AddComponent<Text>();
    object->SetActive(false);
    auto* label = object->AddComponent<Tournament_TxtTimer>();
    w.timer->TournamentRemainingTime = 3725;
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "01 : 02 : 05"); // no locale: not English
    label->OnTournamentTimerUpdateEvent("anything");
    EXPECT_EQ(text->GetText(), "anything");

    LeaderboardController::Preset done;
    done.complete = true;
    w.board->ApplyPreset(done);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), TournamentTimerController::OverText());
}

} // namespace
} // namespace tessivo::test
