/*
 * Converts the rules' result of one move into a schedule that can be played without asking the
 * rules again. Plan makes a token for each ordinary blasted cell and a gift flight for each gift
 * cell, times the tokens, sorts them by landing and only then hands out the counted points. The
 * random numbers drawn here affect drift and order of flight, not points.
 */
#include "gameplay/screen/BlastTimeline.h"

#include <algorithm>

namespace tessivo {

BlastTimeline BlastTimeline::Plan(const MoveResult& move, bool bomb, const BoardGeometry& geometry,
                                  const std::vector<int>& colours, Random& cosmetic)
{
    BlastTimeline plan;
    std::vector<Blast> blasts;
    if (bomb)
        blasts.push_back(move.bomb);
    else
        blasts.assign(move.clear.blasts.begin(), move.clear.blasts.begin() + move.clear.blastCount);
    // Taken from the blast count, not from the cells, so a bomb on an empty area still gives one
    // sound and no tokens.
    plan.blastSounds = static_cast<int>(blasts.size());

    const double wait = WaitBeforeFlights(geometry.Kind());
    int giftIndex = 0;
    for (int b = 0; b < static_cast<int>(blasts.size()); ++b) {
        std::vector<TokenFlight> tokens;
        ForEachBit(blasts[b].ordinary, [&](int bit) {
            TokenFlight t;
            t.cell = geometry.IndexOfBit(bit);
            t.colour = colours[t.cell];
            t.blast = b;
            // Each token bursts off to one side of its cell, mirrored when it goes left.
            int dx = cosmetic.RangeInclusive(100, 120);
            int dy = cosmetic.RangeInclusive(100, 120);
            if (dx % 2 == 0)
                dx = -dx;
            // The parity of the drawn number picks the side: 104 becomes -104 while 105 stays, so
            // a drift is at least 100 units long either way.
            if (dy % 2 == 0)
                dy = -dy;
            t.driftX = static_cast<float>(dx);
            t.driftY = static_cast<float>(dy);
            t.mirrored = dx < 0;
            t.driftSpeed = static_cast<float>(cosmetic.RangeInclusive(50, 69));
            tokens.push_back(t);
        });
        // The hexagonal board sends its tokens in a random order, the square one as made.
        if (geometry.Kind() == BoardKind::Hexa)
            cosmetic.Shuffle(tokens);
        // The count starts again for each blast, so several blasts send their tokens side by side.
        // The third token of a hexagonal blast starts at 0.35 + 2 * 0.25 = 0.85 and lands at 2.0
        // seconds.
        for (std::size_t p = 0; p < tokens.size(); ++p) {
            tokens[p].flightStart = wait + kFlightGap * static_cast<double>(p);
            tokens[p].arrival = tokens[p].flightStart + kFlightSeconds;
        }
        plan.tokens.insert(plan.tokens.end(), tokens.begin(), tokens.end());

        int order = 0;
        ForEachBit(blasts[b].gifts, [&](int bit) {
            GiftFlight g;
            g.cell = geometry.IndexOfBit(bit);
            g.order = order++;
            // The masks number the gifts across all blasts of the move, so giftIndex isn't reset
            // per blast as order is. From the 65th gift on both flags stay false instead of
            // shifting too far.
            if (giftIndex < 64) {
                g.toRotate = (move.giftToRotate >> giftIndex) & 1;
                g.granted = (move.giftGranted >> giftIndex) & 1;
            }
            ++giftIndex;
            plan.gifts.push_back(g);
        });
    }
    // Must come before the points are handed out, and LastArrival relies on it too. Being stable,
    // it keeps tokens that land together in blast order.
    std::stable_sort(plan.tokens.begin(), plan.tokens.end(),
                     [](const TokenFlight& a, const TokenFlight& b) { return a.arrival < b.arrival; });

    // The rules counted every bonus first and then one update per token; the
    // k-th token to land carries the k-th token update.
    std::size_t next = 0;
    for (int i = 0; i < move.scoreStepCount; ++i) {
        const ScoreStep& step = move.steps[i];
        if (step.bonus) {
            plan.bonusPoints += step.counted;
            plan.bonusGoalReached = plan.bonusGoalReached || step.goalReached;
        } else if (next < plan.tokens.size()) {
            // Steps beyond the last token are dropped, and a token without a step keeps 0 points.
            plan.tokens[next].points = step.counted;
            plan.tokens[next].goalReached = step.goalReached;
            ++next;
        }
    }
    return plan;
}

} // namespace tessivo
