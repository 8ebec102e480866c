#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// One prepared cell: its number (1 to 64, row x 8 + column + 1 from the bottom
// left) and its colour.
struct PreparedCell {
    int pieceId = 0;
    int colour = 0;
};

// The blocks a prepared board deals: a template per slot and, where given,
// the colours of its cells in cell order (else they are drawn as in play).
struct PreparedTray {
    std::array<int, 3> templates { 0, 0, 0 };
    std::array<std::vector<int>, 3> colours;
};

// What one step shows and allows.
struct TutorialStep {
    enum class Demo { Cell, TurnButton, SpareSlot };
    int step = 0;
    std::string board;          // the prepared board it is played on
    int slot = 0;               // the tray slot whose block it asks for
    std::vector<int> marked;    // cells shown as its target
    std::vector<int> accepts;   // the only cells that take a block; none at the spare-slot step
    Demo demo = Demo::Cell;
    int demoCell = 0;           // where the hand drags the block, for Demo::Cell
    std::string text;           // the panel's text id
};

// The square board's tutorial as data (data/tutorial/square_tutorial.txt).
class TutorialBook {
public:
    static std::optional<TutorialBook> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<TutorialBook> Load(const std::string& path, std::string* error = nullptr);
    static std::string DefaultPath();
    // The shipped book, loaded once; empty (no steps) when it would not load.
    static const TutorialBook& Default();

    const std::vector<PreparedCell>* Board(const std::string& name) const;
    const PreparedTray* Tray(const std::string& name) const;
    const TutorialStep* Step(int step) const;
    // The first free game's board, in the order it is laid.
    const std::vector<PreparedCell>& FreeBoard() const;
    bool Empty() const { return m_steps.empty(); }

private:
    std::map<std::string, std::vector<PreparedCell>> m_boards;
    std::map<std::string, PreparedTray> m_trays;
    std::map<int, TutorialStep> m_steps;
};

// Where the tutorial goes from a step. Steps 1 to 6 teach the square board;
// 7 to 9 are the gift tutorial's; 0 is "not started in this run", -1 "ended".
struct TutorialMove {
    int next = 0;
    int storedResume = -1;     // the step to store as the resume point; -1 leaves it
    double rebuildAfter = 0;   // seconds until the next step's board is laid; 0 shows it at once
    bool complete = false;     // the square tutorial is done for good
};

class SquareTutorial {
public:
    static constexpr int kNotStarted = 0;
    static constexpr int kEnded = -1;
    static constexpr int kTurnedState = 2; // step 4 waits for its block in this turn

    // The step a square game opens at, given the one reached in this run and the stored resume point.
    static int Entry(int current, int storedResume);
    // A block placed on the step's cells (or dropped on the spare slot at step 6).
    static TutorialMove AfterPlacement(int step);
    // The panel's skip or the back key.
    static TutorialMove AfterSkip(int step);
    // A turn of the step's block: step 4 becomes step 5 when the block reaches its turned state.
    static bool TurnAdvances(int step, int rotationState) { return step == 4 && rotationState == kTurnedState; }
};

} // namespace tessivo
