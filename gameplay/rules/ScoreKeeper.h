#pragma once

#include "gameplay/rules/BoardGeometry.h"

namespace tessivo {

struct ScoreUpdate {
    int counted = 0;        // points that reached the total
    int lifetimePoints = 0; // points for the lifetime score (before the goal's cap)
    bool goalReached = false;
    int goalReachedValue = 0;
};

// The game's total and the progress towards the current goal. Points beyond
// the goal are dropped; reaching it moves to the next goal of the board's table
// and starts the level-up, during which points are lost.
class ScoreKeeper {
public:
    explicit ScoreKeeper(BoardKind kind) : m_kind(kind) { Reset(); }

    void Reset();
    // One score update: multiplied by the stage while the multiplier is active.
    ScoreUpdate Add(int points, bool multiplierActive, int stage);
    // Points arriving while a level-up runs, after the moves ran out or after the game are lost.
    // Reaching a goal starts the level-up; whoever shows it ends it.
    void SetBlocked(bool blocked) { m_blocked = blocked; }
    void SetLevelUpRunning(bool running) { m_levelUp = running; }
    bool LevelUpRunning() const { return m_levelUp; }
    bool Blocked() const { return m_blocked || m_levelUp; }

    int totalScore() const { return m_totalScore; }
    int ScoreCounter() const { return m_scoreCounter; }
    int ScoreToAchive() const { return m_scoreToAchive; }
    int ScoreAchived() const { return m_scoreAchived; }
    int blockScore() const { return 1; }

    // Until the square tutorial is done every goal is the tutorial's; the goal
    // in play stays when it ends, and the board's table goes on from there.
    void SetTutorialGoal(bool on);
    bool TutorialGoal() const { return m_tutorialGoal; }

    static constexpr int kTutorialGoal = 30;
    static int FirstGoal(BoardKind kind) { return kind == BoardKind::Hexa ? 150 : 120; }
    static int NextGoal(BoardKind kind, int goal);

private:
    BoardKind m_kind;
    bool m_blocked = false;
    bool m_levelUp = false;
    bool m_tutorialGoal = false;
    int m_totalScore = 0;
    int m_scoreCounter = 0;
    int m_scoreToAchive = 0;
    int m_scoreAchived = 0;
};

} // namespace tessivo
