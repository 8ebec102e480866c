#pragma once

#include "gameplay/rules/BitMask.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tessivo {

enum class BoardKind { Square, Hexa };

// Edges of a hexagonal cell, in the order the outline is switched on.
enum class HexEdge : std::uint8_t { Top, Bottom, LeftUp, LeftDown, RightUp, RightDown };

struct CellInfo {
    int id = 0;      // 1, 2, 3 ... in creation order
    int rowId = -1;  // first board index
    int colId = -1;  // second board index
    float x = 0;     // anchored position inside the board container
    float y = 0;
    int bit = 0;     // place in the board's bit masks
    std::uint8_t outline = 0; // HexEdge bits on the board's outer edge (hexagonal board only)
};

// The fixed shape of one board: which cells exist, where they sit and which touch.
// Cell indices run 0..CellCount()-1 and equal id - 1.
class BoardGeometry {
public:
    static const BoardGeometry& Square(); // 8 x 8
    static const BoardGeometry& Hexa();   // 61 cells, columns of 5 to 9
    static const BoardGeometry& For(BoardKind kind) { return kind == BoardKind::Square ? Square() : Hexa(); }

    BoardKind Kind() const { return m_kind; }
    int Size() const { return m_size; }
    int CellCount() const { return static_cast<int>(m_cells.size()); }
    const CellInfo& Cell(int index) const { return m_cells[index]; }
    // -1 outside the array or where the array holds no cell.
    int IndexAt(int row, int col) const;
    int IndexOfBit(int bit) const { return m_indexOfBit[bit]; }

    std::span<const int> Neighbours(int index) const;
    // The bomb area around a cell, in the board's own order (target included).
    std::span<const int> BombArea(int index) const;

    // Bit layout: bit = row * BitStride() + col.
    int BitStride() const { return m_kind == BoardKind::Square ? 8 : 10; }
    Mask128 CellMask() const { return m_cellMask; }

    // Turn steps of a block on this board and one step of a turn.
    int TurnSteps() const { return m_kind == BoardKind::Square ? 4 : 6; }
    void Turn(int& x, int& y) const;

private:
    BoardGeometry() = default;
    void Link();

    BoardKind m_kind = BoardKind::Square;
    int m_size = 0;
    std::vector<CellInfo> m_cells;
    std::vector<int> m_indexAt;    // size * size slots
    std::vector<int> m_indexOfBit; // 128 entries
    std::vector<int> m_neighbours; // flattened, with offsets below
    std::vector<int> m_neighbourStart;
    std::vector<int> m_bomb;
    std::vector<int> m_bombStart;
    Mask128 m_cellMask = 0;

    friend BoardGeometry MakeSquareGeometry(int rows, int cols);
    friend BoardGeometry MakeHexaGeometry(int grid);
};

} // namespace tessivo
