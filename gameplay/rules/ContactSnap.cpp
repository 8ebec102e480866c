/*
 * Gathers a drag's contact records into one board cell per block cell, then refuses the snap when
 * a block cell is left without one or two share a cell.
 */
#include "gameplay/rules/ContactSnap.h"

#include <algorithm>

namespace tessivo {

std::optional<std::vector<int>> ContactSnap::Match(std::span<const CollidedPiece> contacts, int blockCellCount)
{
    if (blockCellCount <= 0)
        return std::nullopt;
    std::vector<int> cells(blockCellCount, -1);
    for (const CollidedPiece& c : contacts) {
        if (c.blockCell < 0 || c.blockCell >= blockCellCount || c.pieceObjId <= 0)
            return std::nullopt;
        // Ids count from 1, so id 5 is cell 4.
        const int cell = c.pieceObjId - 1;
        // A block cell over two board cells at once is not a snap.
        if (cells[c.blockCell] != -1 && cells[c.blockCell] != cell)
            return std::nullopt;
        cells[c.blockCell] = cell;
    }
    if (std::find(cells.begin(), cells.end(), -1) != cells.end())
        return std::nullopt;
    // Sorting a copy brings equal cells together while the result keeps block cell order.
    std::vector<int> sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return std::nullopt;
    return cells;
}

} // namespace tessivo
