#pragma once

#include <string>
#include <vector>

namespace tessivo {

// One cell of a block in one turn: offsets along the board's two indices from
// the anchor cell. Entry k belongs to the block's cell k.
struct PieceAlignment {
    int x = 0;
    int y = 0;
    friend bool operator==(const PieceAlignment&, const PieceAlignment&) = default;
};

// One turn of a block.
struct BlocksRotateStates {
    std::vector<PieceAlignment> piceseDetails;
};

inline constexpr int kMaxBlockCells = 6;

struct BlockTemplate {
    std::string name;
    std::vector<BlocksRotateStates> rotationDetails; // state 0 always exists

    int CellCount() const { return rotationDetails.empty() ? 0 : static_cast<int>(rotationDetails[0].piceseDetails.size()); }
    int TurnCount() const { return static_cast<int>(rotationDetails.size()); }
    // A block with a single state cannot be turned; its tray copy starts at state -1.
    int StartTurn() const { return TurnCount() > 1 ? 0 : -1; }
};

} // namespace tessivo
