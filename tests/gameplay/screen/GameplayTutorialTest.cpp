#include "gameplay/GameplayScreenFixture.h"

#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "services/Analytics.h"
#include "services/AnalyticsService.h"
#include "services/FirebaseController.h"

namespace tessivo {
namespace {

class GameplayTutorialTest : public GameplayScreenFixture {
protected:
    // A game past the gift threshold whose next tray is about to show.
    void OpenPastTheThreshold()
    {
        giftBlockHelp = 0;
        Open("square");
        GameplayTestAccess::SetScore(*game, 161);
        GameplayTestAccess::DealNow(*game);
    }
    nlohmann::json Tutorial() { return Dump()["tutorial"]; }
    std::vector<int> Ids(const std::vector<int>& cells)
    {
        std::vector<int> ids;
        for (int c : cells)
            ids.push_back(c + 1);
        return ids;
    }
    int StoredGiftHelp() { return Locator::Get<Settings>().Get(setting::GiftBlockHelp); }
};

// The analytics service usually starts during the first game, after consent:
// the game screen then reports the tutorial's start.
TEST_F(GameplayTutorialTest, TheTutorialsStartIsReportedWhenTheServiceStartsDuringAGame)
{
    RecordingAnalyticsService service;
    std::function<void(bool)> answer;
    FirebaseController firebase([&](std::function<void(bool)> done) { answer = std::move(done); }, &service);
    Analytics analytics(&service, {});
    fresh.Provide<Analytics>(analytics);
    pastTutorial = false;
    Open("square");
    firebase.InitializeFirebase();
    EXPECT_TRUE(service.entries.empty()) << "not before the service answers";
    ASSERT_TRUE(answer);
    answer(true);
    EXPECT_EQ(service.entries, (std::vector<RecordingAnalyticsService::Entry> { { "event", "tutorial_begin", nlohmann::json::object() } }));
    EXPECT_EQ(Locator::Get<Settings>().Get(setting::TutorialBegin), 1);
    driver.reset();
    app.reset();
}

// The first tray past the threshold carries the gift block in slot 1: its
// step marks the first place it fits and holds the game to that block and
// those cells (the back key cannot skip it); placed without a blast, the
// panel tells what its gift does, a tap anywhere ends the tutorial and play
// goes on; a later tray never starts it again.
TEST_F(GameplayTutorialTest, TheGiftStepsShowWhereTheBlockFitsThenWhatItsGiftDoes)
{
    OpenPastTheThreshold();
    const TrayBlock gift = Rules().Tray()[1];
    EXPECT_EQ(gift.templateIndex, 5);
    EXPECT_EQ(gift.colours[0], kGiftColour) << "the gift sits on the block's first cell";
    const std::vector<int> place = Rules().FirstFit(1);
    GameplayTestAccess::ShowDealt(*game);
    Run("wait 0.5");
    nlohmann::json t = Tutorial();
    EXPECT_EQ(t["step"], 7);
    EXPECT_EQ(t["slot"], 1);
    EXPECT_EQ(t["targets"].get<std::vector<int>>(), Ids(place));
    EXPECT_EQ(StoredGiftHelp(), 2);
    EXPECT_EQ(stack->PeekScreenName(), "SliderHelpInfoPopup");

    const auto grab = Dump()["tray"][0]["grab"];
    Run("press " + std::to_string(grab["x"].get<int>()) + " " + std::to_string(grab["y"].get<int>()) + "\nwait 0.3");
    EXPECT_FALSE(Dump().contains("drag")) << "only the gift block lifts";
    Run("release\nkey back\nwait 1");
    EXPECT_EQ(Tutorial()["step"], 7) << "the back key does not skip the gift block's step";

    Place(1, place);
    Run("wait 0.5");
    t = Tutorial();
    EXPECT_EQ(t["step"], 8);
    EXPECT_EQ(t["panel"]["text"], "txtVexoHelp_7");
    EXPECT_TRUE(t["targets"].empty());
    Run("tapat 360 700\nwait 1");
    t = Tutorial();
    EXPECT_EQ(t["step"], -1);
    EXPECT_FALSE(t["showing"]);
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
    EXPECT_TRUE(Dump()["inputOpen"].get<bool>());

    GameplayTestAccess::DealNow(*game);
    GameplayTestAccess::ShowDealt(*game);
    Run("wait 0.5");
    EXPECT_FALSE(Tutorial()["showing"]) << "once per installation";
}

// A placement that blasts the gift cell itself skips the text of step 8; the
// end of the gift's flight opens the reward help, which its OK closes.
TEST_F(GameplayTutorialTest, AGiftBlastedAtOnceLeadsToTheRewardHelp)
{
    OpenPastTheThreshold();
    // Two cells of the block's other colour beside where its second cell lands: the placement blasts them
    // with the gift touching them.
    const int colour = Rules().Tray()[1].colours[1];
    test::Put(Board(), { { 1, 1, colour }, { 1, 2, colour } });
    GameplayTestAccess::ShowBoard(*game);
    const std::vector<int> place = Rules().FirstFit(1);
    ASSERT_EQ(Ids(place), (std::vector<int> { 1, 9 }));
    GameplayTestAccess::ShowDealt(*game);
    Run("wait 0.5");
    ASSERT_EQ(Tutorial()["step"], 7);
    Place(1, place);
    Run("wait 0.5");
    EXPECT_FALSE(Tutorial()["showing"]);
    EXPECT_NE(stack->PeekScreenName(), "SliderHelpInfoPopup");
    Run("wait 4");
    nlohmann::json t = Tutorial();
    EXPECT_EQ(t["step"], 9);
    EXPECT_EQ(t["panel"]["text"], "txtVexoHelp_8");
    EXPECT_EQ(StoredGiftHelp(), 3);
    Run("tap SliderHelpInfoPopup/LevelInfoPanel/Buttons/btn_Ok\nwait 1");
    EXPECT_FALSE(Tutorial()["showing"]);
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
}

// The tutorial's goal of 30, reached once the tutorial is over, leads to the
// first regular goal and the level-up tip, which goes by itself after 2 s.
TEST_F(GameplayTutorialTest, TheTutorialGoalReachedShowsTheLevelUpTip)
{
    Open("square");
    Rules().MutableScore().SetTutorialGoal(true);
    Rules().MutableScore().SetTutorialGoal(false); // the goal in play stays 30
    game->ScoreToAchive = 30;
    GameplayTestAccess::Deal(*game, { 0, 0, 0 });
    GameplayTestAccess::SetProgress(*game, 28);
    const int target = PrepareTriple(0, Rules().Tray()[0].colours[0]);
    Place(0, std::span(&target, 1));
    for (int i = 0; i < 200 && stack->PeekScreenName() != "HelpInfoPopup"; ++i)
        Run("wait 0.05");
    ASSERT_EQ(stack->PeekScreenName(), "HelpInfoPopup");
    EXPECT_EQ(Dump()["goal"], 120);
    nlohmann::json tip;
    const nlohmann::json dump = nlohmann::json::parse(Run("dump").at(0));
    for (const auto& screen : dump.at("screens"))
        if (screen["name"] == "HelpInfoPopup")
            tip = screen["state"];
    EXPECT_EQ(tip["tip"], 6);
    EXPECT_TRUE(Dump()["inputOpen"].get<bool>()) << "the game plays on under it";
    Run("wait 2.1");
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
}

} // namespace
} // namespace tessivo
