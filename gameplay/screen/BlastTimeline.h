#pragma once

#include "core/Random.h"
#include "gameplay/rules/BoardGeometry.h"
#include "gameplay/rules/Game.h"

#include <array>
#include <vector>

namespace tessivo {

// A blasted ordinary cell's token: it bursts out of its cell, drifts, then
// flies to the goal marker and credits its points when it lands.
struct TokenFlight {
    int cell = 0;       // board cell index
    int colour = 0;     // the colour it had
    int blast = 0;      // which blast of the move
    float driftX = 0;   // drift target, board units from the cell
    float driftY = 0;
    float driftSpeed = 0; // board units a second
    bool mirrored = false;
    double flightStart = 0; // seconds after the blast frame
    double arrival = 0;
    int points = 0;         // what the rules counted for it
    bool goalReached = false;
};

// A blasted gift cell on its way to the bar the rules fed.
struct GiftFlight {
    int cell = 0;
    int order = 0;          // k-th gift of its blast
    bool toRotate = false;
    bool granted = false;   // its bar filled and granted a power
};

// When what happens after one move's blasts, worked out from the rules' result
// at the frame of the move; the screen plays it. Times count from the end of
// the frame of the placement, when the blasts empty their cells.
struct BlastTimeline {
    static constexpr double kFlightSeconds = 1.15;
    static constexpr double kFlightGap = 0.25;
    // The wait between emptying the cells and the first flight.
    static double WaitBeforeFlights(BoardKind kind) { return kind == BoardKind::Hexa ? 0.35 : 0.2; }

    int bonusPoints = 0;    // every blast's multiplier bonus, credited with the blast frame
    bool bonusGoalReached = false;
    int blastSounds = 0;    // one blast sound per blast
    std::vector<TokenFlight> tokens; // in landing order
    std::vector<GiftFlight> gifts;

    // colours: each board cell's colour as the move left it, before the blasts;
    // bomb: the move was a bomb, whose area is one blast even when it held nothing.
    static BlastTimeline Plan(const MoveResult& move, bool bomb, const BoardGeometry& geometry,
                              const std::vector<int>& colours, Random& cosmetic);

    double LastArrival() const { return tokens.empty() ? 0 : tokens.back().arrival; }
};

} // namespace tessivo
