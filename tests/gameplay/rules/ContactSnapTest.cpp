/*
 * Checks how contacts between a block and the board become one target cell per block cell, or no
 * match at all when the pairing is not one to one.
 */
#include "gameplay/rules/ContactSnap.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(ContactSnap, MatchesBlockCellsToDistinctBoardCells)
{
    struct Case {
        const char* name;
        std::vector<CollidedPiece> contacts;
        int cells;
        std::optional<std::vector<int>> expected;
    };
    // A contact pairs a block cell with a board id, and ids start at 1: id 19 yields index 18.
    // Exact repeats do no harm.
    const std::vector<Case> cases = {
        {"one to one", {{0, 10}, {1, 11}, {2, 19}}, 3, std::vector<int> {9, 10, 18}},
        {"repeat of the same contact", {{0, 10}, {1, 11}, {1, 11}}, 2, std::vector<int> {9, 10}},
        // Three records for three cells, but two block cells on one board cell.
        {"count matches, cells do not", {{0, 10}, {1, 10}, {2, 12}}, 3, std::nullopt},
        {"a block cell over two board cells", {{0, 10}, {0, 11}, {1, 12}}, 3, std::nullopt},
        {"a block cell without contact", {{0, 10}, {1, 11}}, 3, std::nullopt},
        {"no cells", {}, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContactSnap::Match(c.contacts, c.cells), c.expected) << c.name;
}

} // namespace
} // namespace tessivo
