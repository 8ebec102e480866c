#pragma once

#include "core/Random.h"
#include "gameplay/rules/Game.h"

namespace tessivo {

// A simple seeded player for soak tests and benchmarks: places a random block
// that fits, and now and then parks, turns or bombs. It has its own random
// stream so that it never disturbs the game's.
class AutoPlayer {
public:
    explicit AutoPlayer(std::uint64_t seed) : m_random(seed) {}

    // One action; false when the game is over or no action is possible.
    bool Step(Game& game);
    // Plays until the game ends (no continues) or maxSteps actions; returns the actions taken.
    int PlayToEnd(Game& game, int maxSteps = 100000);

private:
    Random m_random;
};

} // namespace tessivo
