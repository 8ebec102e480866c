#pragma once

#include <optional>
#include <span>
#include <vector>

namespace tessivo {

// One contact during a drag: a block cell touching a board cell.
struct CollidedPiece {
    int blockCell = -1;  // k of the block's cell "Block_k"
    int pieceObjId = 0;  // id of the board cell touched
};

// Turns the contacts of a drag into the board cell under each block cell. The
// snap holds only when every block cell touches exactly one board cell and no
// two block cells share one; a count of contact records is not enough.
class ContactSnap {
public:
    // Board cell indices (id - 1) in block cell order.
    static std::optional<std::vector<int>> Match(std::span<const CollidedPiece> contacts, int blockCellCount);
};

} // namespace tessivo
