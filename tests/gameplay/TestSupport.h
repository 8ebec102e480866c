/*
 * Helpers that write colours straight into a BoardState by row and column or all at once, and hand
 * out the shared default rulebooks.
 */
#pragma once

#include "gameplay/rules/BoardState.h"
#include "gameplay/rules/Rulebook.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace tessivo::test {

struct At {
    int row;
    int col;
    int colour;
};

inline int CellAt(const BoardState& board, int row, int col) { return board.Geometry().IndexAt(row, col); }

inline void Put(BoardState& board, std::initializer_list<At> cells)
{
    for (const At& a : cells)
        board.SetColour(CellAt(board, a.row, a.col), a.colour);
}

inline void FillAll(BoardState& board, int colour)
{
    for (int i = 0; i < board.CellCount(); ++i)
        board.SetColour(i, colour);
}

// The shipped rulebooks, loaded once per test binary.
inline const Rulebook& Rules(BoardKind kind)
{
    // The first call loads both rulebooks, whichever kind it asks for. A failed load leaves null
    // for the rest of the run, so later calls throw as well.
    static std::unique_ptr<Rulebook> square = Rulebook::LoadDefault(BoardKind::Square);
    static std::unique_ptr<Rulebook> hexa = Rulebook::LoadDefault(BoardKind::Hexa);
    const auto& r = kind == BoardKind::Square ? square : hexa;
    if (!r)
        throw std::runtime_error("block data missing");
    return *r;
}

} // namespace tessivo::test
