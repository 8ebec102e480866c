#pragma once

#include "gameplay/rules/ShapeTable.h"
#include "gameplay/rules/TrayBlock.h"

#include <array>

namespace tessivo {

struct MoveCheckResult {
    bool playable = false;            // some move is left
    std::array<bool, 3> fitsShown {}; // tray block fits in the turn it shows
    std::array<bool, 3> rotateButtons {}; // turning this tray block would help
    bool spareFits = false;           // the parked block fits in a turn it can still take
    bool spareHint = false;           // only parking's block can still go on
};

// Whether the player can still move: a tray block in the turn it shows, or the
// parked block in any of its turns while a tray slot is empty (it can come back
// and be turned there), else only in the turn it shows. Every block is tested
// for real, so a full board always ends the game.
class MoveCheck {
public:
    static MoveCheckResult Run(const ShapeTable& shapes, const BoardState& board,
                               const std::array<TrayBlock, 3>& tray, const TrayBlock& spare);
};

} // namespace tessivo
