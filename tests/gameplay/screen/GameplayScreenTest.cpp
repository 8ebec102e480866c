#include "gameplay/GameplayScreenFixture.h"

#include "core/Locator.h"
#include "core/LogCapture.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/TestSupport.h"
#include "platform/App.h"
#include "platform/driver/ScriptDriver.h"
#include "profile/AchievementReport.h"
#include "profile/UserProfile.h"
#include "profile/links/AchievementLink.h"
#include "services/ReadyAnalytics.h"
#include "shell/InputController.h"
#include "shell/ShellManagers.h"
#include "shell/StackManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace tessivo {
namespace {

using test::CellAt;
using GameplayScreenTest = GameplayScreenFixture;

constexpr int kO4 = 4; // the 2 x 2 square of data/blocks/square_blocks.txt

TEST_F(GameplayScreenTest, TheScreenAndItsEffectsBuildWithoutALogLine)
{
    LogCapture log;
    Open("square");
    for (const char* effect : { "Burst", "Token", "score_anim", "score_add", "outofmoves" })
        if (GameObject* built = Templates::Instantiate(std::string("effects/") + effect, &app->CanvasRoot()))
            built->Destroy();
        else
            ADD_FAILURE() << effect;
    Run("wait 0.1");
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
}

TEST_F(GameplayScreenTest, DraggedBlocksLandWhereTheRulesPutThem)
{
    for (const char* mode : { "square", "hexa" }) {
        SCOPED_TRACE(mode);
        Open(mode);
        const ShapeTable& shapes = Rules().Rules().Shapes();
        for (int move = 0; move < 6; ++move) {
            // The first block of the tray that fits, at its first fitting place.
            int slot = -1;
            std::vector<int> cells;
            for (int s = 0; s < 3 && slot < 0; ++s) {
                const TrayBlock& b = Rules().Tray()[s];
                if (b.Empty())
                    continue;
                const Mask128 anchors = shapes.FittingAnchors(Rules().Board(), b.templateIndex, b.ShownTurn());
                if (!anchors)
                    continue;
                int first = -1;
                ForEachBit(anchors, [&](int bit) {
                    if (first < 0)
                        first = bit;
                });
                slot = s;
                cells = shapes.CellsAt(b.templateIndex, b.ShownTurn(), first);
            }
            ASSERT_GE(slot, 0) << "nothing fits at move " << move;
            const int steps = Rules().StepCount();
            Place(slot, cells);
            EXPECT_EQ(Rules().StepCount(), steps + 1) << "move " << move;
            Run("wait 2.5"); // blasts over, new tray shown
            ExpectCellsMatchTheRules();
        }
        driver.reset();
        app.reset();
    }
}

TEST_F(GameplayScreenTest, ABlockGoesBackWhenItLeavesItsSnapOrLandsOnNothing)
{
    Open("square");
    GameplayTestAccess::Deal(*game, { 0, 0, 0 });
    Run("wait 0.6");
    const int target = CellAt(Board(), 0, 0);
    const int steps = Rules().StepCount();

    // Snapped over a free cell, then moved up off the board: it flies back.
    Lift(0);
    MoveOver(std::span(&target, 1));
    EXPECT_TRUE(game->Board()->listOfPieces()[target].highlighterImage->Owner().ActiveSelf()) << "the cell under it lights up";
    MoveBy(0, -12 * 82);
    Run("release\nwait 0.5");
    EXPECT_EQ(Rules().StepCount(), steps);
    EXPECT_FALSE(Dump()["tray"][0]["empty"].get<bool>());
    EXPECT_EQ(Board().Colour(target), kEmptyColour);

    // Over a filled cell there is nothing to snap to.
    test::Put(Board(), { { 0, 0, 1 } });
    GameplayTestAccess::ShowBoard(*game);
    Lift(0);
    MoveOver(std::span(&target, 1));
    Run("release\nwait 0.5");
    EXPECT_EQ(Rules().StepCount(), steps);
    EXPECT_FALSE(Dump()["tray"][0]["empty"].get<bool>());

    // A small move after the snap keeps it.
    const int free = CellAt(Board(), 3, 3);
    Lift(0);
    MoveOver(std::span(&free, 1));
    MoveBy(6, 4);
    Run("release\nwait 0.5");
    EXPECT_EQ(Rules().StepCount(), steps + 1);
    ExpectCellsMatchTheRules();
}

// The steps of a fly-back, from the tray and from the spare slot, reach the crash reporter's log.
TEST_F(GameplayScreenTest, AFlyBackLeavesItsStepsInTheCrashLog)
{
    test::ReadyAnalytics crash;
    fresh.Provide<CrashReportKeys>(crash.firebase);
    Open("square");
    GameplayTestAccess::Deal(*game, { 0, 0, 0 }); // one-cell blocks
    // Every cell filled but the last: nothing snaps above the tray, and a move is left.
    for (int i = 0; i + 1 < Board().CellCount(); ++i)
        Board().SetColour(i, i % 2);
    GameplayTestAccess::ShowBoard(*game);
    Run("wait 0.6");
    auto lines = [&] {
        std::vector<std::string> out;
        for (const auto& e : crash.service.entries)
            if (e.kind == "log")
                out.push_back(e.name);
        crash.service.entries.clear();
        return out;
    };
    auto flyBack = [&](int slot) {
        Lift(slot);
        MoveBy(0, -300);
        Run("release\nwait 0.5");
        EXPECT_FALSE(Dump()["tray"][slot]["empty"].get<bool>());
    };
    flyBack(0);
    EXPECT_EQ(lines(), (std::vector<std::string> { "SetPieceBack_1", "SetPieceBack_2", "SetPieceBack_4", "SetPieceBack_3_1",
                                                   "SetPieceBack_5", "SetPieceBack_6", "SetPieceBack_7" }));

    GameObject* container = app->CanvasRoot().Find("Gameplay/PowerContainer/SpareContainer");
    ASSERT_NE(container, nullptr);
    const Vec2 spareAt = app->CanvasRoot().GetComponent<Canvas>()->CanvasToScreen(RectOf(*container).WorldPosition());
    Lift(0);
    MoveBy(spareAt.x - m_at.x, spareAt.y - m_at.y);
    Run("release\nwait 0.6");
    ASSERT_FALSE(Dump()["tray"][3]["empty"].get<bool>());
    EXPECT_EQ(lines(), std::vector<std::string> {}) << "parking is no fly-back";
    flyBack(3);
    EXPECT_EQ(lines(), (std::vector<std::string> { "SetPieceBack_1", "SetPieceBack_2", "SetPieceBack_3", "SetPieceBack_3_1",
                                                   "SetPieceBack_5", "SetPieceBack_6", "SetPieceBack_7" }));
    driver.reset();
    app.reset();
}

TEST_F(GameplayScreenTest, ABlockParkedInTheSpareSlotComesBack)
{
    Open("square");
    const int parked = Rules().Tray()[0].templateIndex;
    // The spare slot is the only target in the power row without a button.
    GameObject* container = app->CanvasRoot().Find("Gameplay/PowerContainer/SpareContainer");
    ASSERT_NE(container, nullptr);
    Canvas* canvas = app->CanvasRoot().GetComponent<Canvas>();
    const Vec2 spareAt = canvas->CanvasToScreen(RectOf(*container).WorldPosition());

    Lift(0);
    // Under the finger near the spare slot: the block comes down to it.
    MoveBy(spareAt.x - m_at.x, spareAt.y - m_at.y);
    Run("release\nwait 0.6");
    nlohmann::json g = Dump();
    EXPECT_TRUE(g["tray"][0]["empty"].get<bool>());
    EXPECT_FALSE(g["tray"][3]["empty"].get<bool>());
    EXPECT_EQ(g["tray"][3]["template"].get<int>(), parked);
    EXPECT_EQ(Rules().Spare().templateIndex, parked);

    // Back from the spare slot onto the empty slot 0.
    GameObject* slot0 = app->CanvasRoot().Find("Gameplay/BottomContainer/img_block_bg_0");
    const Vec2 slotAt = canvas->CanvasToScreen(RectOf(*slot0).WorldPosition());
    Lift(3);
    MoveBy(slotAt.x - m_at.x, slotAt.y - m_at.y);
    Run("release\nwait 0.6");
    g = Dump();
    EXPECT_TRUE(g["tray"][3]["empty"].get<bool>());
    EXPECT_EQ(g["tray"][0]["template"].get<int>(), parked);
    EXPECT_TRUE(Rules().Spare().Empty());
}

TEST_F(GameplayScreenTest, TokensRaiseTheScoreAsTheyLand)
{
    struct Case {
        const char* mode;
        double wait; // from the blast to the first flight
    };
    for (const Case& c : { Case { "square", 0.2 }, Case { "hexa", 0.35 } }) {
        SCOPED_TRACE(c.mode);
        Open(c.mode);
        GameplayTestAccess::Deal(*game, { 0, 0, 0 });
        Run("wait 0.6");
        const int target = PrepareTriple(0, Rules().Tray()[0].colours[0]);
        Place(0, std::span(&target, 1));
        // Three tokens leave one after the other, 0.25 s apart, and fly 1.15 s.
        const double first = c.wait + 1.15;
        Run("wait " + std::to_string(first - 0.1));
        EXPECT_EQ(Dump()["score"].get<int>(), 0);
        Run("wait 0.2");
        EXPECT_EQ(Dump()["score"].get<int>(), 1);
        Run("wait 0.5");
        EXPECT_EQ(Dump()["score"].get<int>(), 3);
        EXPECT_EQ(Rules().Score().totalScore(), 3);
        driver.reset();
        app.reset();
    }
}

TEST_F(GameplayScreenTest, PointsOfTheLastBlastCountAfterTheMovesRanOut)
{
    RecordingAchievementLink achievements;
    fresh.Provide<AchievementLink>(achievements);
    Open("square");
    // A one-cell block and two 2 x 2 squares; the board is full but one cell.
    GameplayTestAccess::Deal(*game, { 0, kO4, kO4 });
    Run("wait 0.6");
    const int c = Rules().Tray()[0].colours[0];
    const int a = (c + 1) % 3, b = (c + 2) % 3;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            Board().SetColour(CellAt(Board(), row, col), (row + col) % 2 ? a : b);
    const int target = CellAt(Board(), 3, 2);
    Board().SetColour(target, kEmptyColour);
    test::Put(Board(), { { 3, 0, c }, { 3, 1, c } });
    GameplayTestAccess::ShowBoard(*game);
    Rules().CheckForNextMove();

    // The blast frees a row of three: no square fits, so the game ends 0.35 s
    // after the drop, a second before the tokens land.
    Place(0, std::span(&target, 1));
    Run("wait 0.5");
    EXPECT_TRUE(Dump()["over"].get<bool>());
    EXPECT_EQ(Dump()["score"].get<int>(), 0);
    Run("wait 2");
    const nlohmann::json g = Dump();
    EXPECT_EQ(g["score"].get<int>(), 3) << "every token of the last blast is credited";
    EXPECT_EQ(Rules().Score().totalScore(), 3);
    EXPECT_FALSE(g["inputOpen"].get<bool>());

    // The achievements hear of the blast, every score, and the end of the game once.
    auto reported = [&](int id) {
        std::vector<std::pair<int, bool>> values;
        for (const auto& p : achievements.progress)
            if (p.id == id)
                values.emplace_back(p.value, p.reset);
        return values;
    };
    using Reports = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(reported(AchievementReport::GroupsBlasted), (Reports { { 1, false } }));
    EXPECT_EQ(reported(AchievementReport::ClassicGamePlayed), (Reports { { 1, false } }));
    EXPECT_EQ(reported(AchievementReport::ClassicScore).back(), (std::pair<int, bool> { 3, true }));
    Run("wait 3");
    EXPECT_EQ(reported(AchievementReport::ClassicGamePlayed).size(), 1u);
}

TEST_F(GameplayScreenTest, MultiplierDrainsInFiveSecondsAndHoldsWhilePaused)
{
    Open("square");
    GameplayTestAccess::Deal(*game, { 0, 0, 0 });
    Run("wait 0.6");
    const int first = PrepareTriple(0, Rules().Tray()[0].colours[0]);
    Place(0, std::span(&first, 1));
    Run("wait 0.5");
    EXPECT_EQ(Dump()["multiplier"].get<int>(), 0) << "one blast only arms the combo";
    const int second = PrepareTriple(4, Rules().Tray()[1].colours[0]);
    Place(1, std::span(&second, 1));
    Run("wait 0.1");
    EXPECT_EQ(Dump()["multiplier"].get<int>(), 2);
    EXPECT_NEAR(game->MultiplierFill(), 1.0f, 0.05f);

    Run("wait 2.4");
    EXPECT_NEAR(game->MultiplierFill(), 0.5f, 0.05f);
    Run("key back\nwait 0.2"); // the pause screen holds the bar
    EXPECT_EQ(stack->PeekScreenName(), "PausePopup");
    Run("wait 3");
    EXPECT_NEAR(game->MultiplierFill(), 0.49f, 0.03f);
    EXPECT_EQ(Rules().Combo().multiplierBlocksStage(), 2);

    Run("key back"); // closing the pause screen lets the bar run on
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
    Run("wait 2.4");
    EXPECT_NEAR(game->MultiplierFill(), 0.0f, 0.03f);
    Run("wait 0.3");
    EXPECT_EQ(Dump()["multiplier"].get<int>(), 0);
    EXPECT_EQ(Rules().Combo().multiplierBlocksStage(), 0) << "a drained bar ends the combo in the rules too";
}

} // namespace
} // namespace tessivo
