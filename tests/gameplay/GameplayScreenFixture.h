#pragma once

#include "gameplay/screen/Gameplay.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/scene/EconomyScene.h"
#include "engine/ui/Image.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/TestSupport.h"
#include "platform/App.h"
#include "platform/driver/ScriptDriver.h"
#include "profile/UserProfile.h"
#include "shell/InputController.h"
#include "shell/ShellManagers.h"
#include "shell/StackManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace tessivo {

// Sets up boards and trays that show one behaviour, through the rules model.
class GameplayTestAccess {
public:
    static void Deal(Gameplay& g, std::vector<int> templates)
    {
        g.m_game->QueuedTemplates().assign(templates.begin(), templates.end());
        g.m_game->Deal();
        g.m_game->CheckForNextMove();
        g.ShowTray(false);
    }
    static void ShowBoard(Gameplay& g)
    {
        g.Board()->ShowBoard(g.m_game->Board());
        g.UpdateBombPowerAvailability(false);
    }
    // A bar holding points, in the rules and on the screen.
    static void SetBar(Gameplay& g, bool rotate, int points)
    {
        GiftBars& bars = g.m_game->MutableBars();
        bars.AddReward(rotate, points - (rotate ? bars.rotategift_progress() : bars.bombgift_progress()));
        g.m_barShown[rotate ? 0 : 1] = points;
        g.FillBar(rotate, 0);
    }
    // The goal's progress at a number of points, in the rules and on the screen.
    static void SetProgress(Gameplay& g, int points)
    {
        g.m_game->MutableScore().Add(points, false, 0);
        g.totalScore += points;
        g.ScoreCounter += points;
        g.SetGoalTexts();
    }
    static void SetPowers(Gameplay& g, int rotate, int bomb)
    {
        g.m_game->SetPowers(rotate, bomb);
        g.SyncPowers();
        g.UpdatePowerUICount(GameDataType::RotatePower, true);
        g.UpdatePowerUICount(GameDataType::BombPower, true);
    }
    // The reward of a goal reached with the bar of its kind at some points: the
    // rules take it in, and its flight starts as the reached goal's panel would start it.
    static void FlyReward(Gameplay& g, bool rotate, int points)
    {
        GoalReward reward { rotate ? 1 : 2, rotate ? points : 1, rotate ? 1 : points };
        const bool granted = g.m_game->MutableBars().AddReward(rotate, points);
        if (granted)
            g.m_game->SetPowers(g.m_game->RotatePowers() + (rotate ? 1 : 0), g.m_game->BombPowers() + (rotate ? 0 : 1));
        g.SyncPowers();
        g.m_pendingReward = {};
        g.m_pendingReward.reward = reward;
        g.m_pendingReward.granted[rotate ? 0 : 1] = granted;
        g.OnGiftReward();
    }
    static BlocksHandler* Slot(Gameplay& g, int slot) { return g.m_slots[slot].Get(); }
    // A total past the first goal without its level-up, in the rules and on the screen.
    static void SetScore(Gameplay& g, int total)
    {
        ScoreKeeper& score = g.m_game->MutableScore();
        while (score.totalScore() < total) {
            score.Add(std::min(total - score.totalScore(), score.ScoreToAchive() - score.ScoreCounter()), false, 0);
            score.SetLevelUpRunning(false);
        }
        g.totalScore = score.totalScore();
        g.ScoreToAchive = score.ScoreToAchive();
        g.ScoreCounter = score.ScoreCounter();
        g.SetGoalTexts();
    }
    // The next tray: dealt by the rules now, shown as after a tray's last block.
    static void DealNow(Gameplay& g) { g.m_game->Deal(); }
    static void ShowDealt(Gameplay& g)
    {
        g.m_game->CheckForNextMove();
        g.GenerateAllBlocksAlong();
    }
    // The move check now, as the screen runs it after a move.
    static void CheckMoves(Gameplay& g)
    {
        g.m_game->CheckForNextMove();
        g.ShowMoveCheck();
    }
};

// The real app, headless on its virtual clock, with a game open; moves go
// through the test driver as a player's finger would make them.
class GameplayScreenFixture : public ::testing::Test {
protected:
    void Open(const char* mode, int width = 720, int height = 1280)
    {
        m_dir = std::filesystem::temp_directory_path() / ("tessivo-game-" + std::to_string(::getpid()) + "-" + mode);
        fresh.Set(InputController::_canInput, true).Set(InputController::isLoading, false);
        AppOptions options;
        options.headless = true;
        options.dataDir = m_dir.string();
        options.seed = 5;
        options.seedGiven = true;
        options.width = width;
        options.height = height;
        driver.reset();
        profile.reset();
        app.reset(); // an earlier app stores its settings before the next one reads them
        app = std::make_unique<App>(options);
        Locator::Get<Settings>().Set(setting::GDPRPopup, 1); // past the consent screen: Home shows the menu alone
        Locator::Get<Settings>().Set(setting::PersonalizeOfferAcceptSet, 1);
        if (pastTutorial) {
            Locator::Get<Settings>().Set(setting::ClassicSquareTutorialHelp, 1);
            Locator::Get<Settings>().Set(setting::SpareBlockHelpDone, 1);
            Locator::Get<Settings>().Set(setting::GiftBlockHelp, giftBlockHelp);
        }
        profile = std::make_unique<UserProfile>();
        profile->thisMode = std::string(mode) == "hexa" ? GameMode::ClassicHexa : GameMode::ClassicSquare;
        Gameplay::Register();
        RegisterEconomyComponents();
        stack = &ShellManagers::Create(app->GetScene(), app->CanvasRoot());
        ASSERT_NE(stack->SpawnUIScreen("Gameplay", false, true), nullptr);
        Run("wait 2.5");
        game = Gameplay::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->Rules(), nullptr);
    }
    ~GameplayScreenFixture() override
    {
        driver.reset();
        app.reset();
        profile.reset();
        std::filesystem::remove_all(m_dir);
    }

    // One driver for the whole test, so that a pointer stays held between runs.
    std::vector<std::string> Run(const std::string& script)
    {
        if (!driver)
            driver = std::make_unique<ScriptDriver>(*app, m_out, m_err);
        std::vector<std::string> answers;
        std::istringstream in(script);
        int line = 0;
        for (std::string text; std::getline(in, text);) {
            std::string error;
            auto command = ParseScriptLine(text, ++line, error);
            EXPECT_TRUE(command || error.empty()) << error;
            if (!command)
                continue;
            const auto outcome = driver->Execute(*command);
            EXPECT_EQ(outcome.status, ScriptDriver::kOk) << text << ": " << outcome.message;
            if (command->kind == ScriptCommand::Kind::Dump)
                answers.push_back(outcome.message);
        }
        return answers;
    }
    nlohmann::json Dump() { return nlohmann::json::parse(Run("dump").at(0)).at("game"); }

    Game& Rules() { return *game->Rules(); }
    BoardState& Board() { return Rules().MutableBoard(); }

    // Lifts the block of a slot and moves it so that its cells lie over the
    // given board cells (board order of its cells); leaves the pointer held.
    void Lift(int slot)
    {
        const auto grab = Dump()["tray"][slot]["grab"];
        m_at = { grab["x"].get<float>(), grab["y"].get<float>() };
        Run("press " + std::to_string(m_at.x) + " " + std::to_string(m_at.y) + "\nwait 0.3");
        ASSERT_TRUE(Dump().contains("drag"));
    }
    void MoveOver(std::span<const int> cells)
    {
        const nlohmann::json g = Dump();
        const auto& first = g["drag"]["cells"][0];
        const auto& target = g["cells"][cells[0]];
        MoveBy(target["x"].get<float>() - first["x"].get<float>(), target["y"].get<float>() - first["y"].get<float>());
    }
    void MoveBy(float dx, float dy)
    {
        m_at = { m_at.x + dx, m_at.y + dy };
        Run("move " + std::to_string(m_at.x) + " " + std::to_string(m_at.y) + " 0.3");
    }
    void Place(int slot, std::span<const int> cells)
    {
        Lift(slot);
        MoveOver(cells);
        Run("release");
    }
    // The screen's cells against the rules' board.
    void ExpectCellsMatchTheRules()
    {
        const nlohmann::json g = Dump();
        ASSERT_EQ(g["cells"].size(), static_cast<std::size_t>(Board().CellCount()));
        for (int i = 0; i < Board().CellCount(); ++i)
            EXPECT_EQ(g["cells"][i]["colour"].get<int>(), Board().Colour(i)) << "cell " << i + 1;
    }
    // Three cells in a row at the bottom left: two of the colour given, the
    // third left free for a one-cell block of that colour.
    int PrepareTriple(int row, int colour)
    {
        test::Put(Board(), { { row, 0, colour }, { row, 1, colour } });
        GameplayTestAccess::ShowBoard(*game);
        return test::CellAt(Board(), row, 2);
    }

    bool pastTutorial = true; // a game is a free one unless a test clears this before Open
    int giftBlockHelp = 3;    // the gift cell's tutorial is behind the player
    std::filesystem::path m_dir;
    Locator::Scope fresh;
    std::unique_ptr<App> app;
    std::unique_ptr<ScriptDriver> driver;
    std::ostringstream m_out, m_err;
    std::unique_ptr<UserProfile> profile;
    StackManager* stack = nullptr;
    Gameplay* game = nullptr;
    Vec2 m_at {};
};

} // namespace tessivo
