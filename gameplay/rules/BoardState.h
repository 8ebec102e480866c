#pragma once

#include "gameplay/rules/BoardGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tessivo {

inline constexpr int kEmptyColour = -1;
inline constexpr int kGiftColour = 9;
inline constexpr int kColourIds = 10; // 0..8 ordinary, 9 gift

// The contents of one board: a colour per cell, visibility, and the gift cells
// whose collection is still under way. Bit masks are kept in step with the cells.
class BoardState {
public:
    explicit BoardState(const BoardGeometry& geometry);

    const BoardGeometry& Geometry() const { return *m_geometry; }
    int CellCount() const { return m_geometry->CellCount(); }

    int Colour(int cell) const { return m_colour[cell]; }
    // Fills or empties a cell; also ends a pending gift collection on it.
    void SetColour(int cell, int colour);
    bool IsVisible(int cell) const { return m_visible[cell] != 0; }
    void SetVisible(int cell, bool visible);

    // A blasted gift: the cell is already empty for the rules while its gift is
    // still flying to a bar.
    bool IsBeingCollected(int cell) const { return m_collecting[cell] != 0; }
    void StartCollection(int cell);
    // Ends the collection; does nothing when the cell has been refilled since.
    bool FinishCollection(int cell);

    bool IsFree(int cell) const { return m_colour[cell] == kEmptyColour && IsVisible(cell); }
    void Clear();

    Mask128 OccupiedMask() const { return m_occupied; }
    Mask128 VisibleMask() const { return m_visibleMask; }
    Mask128 FreeMask() const { return m_visibleMask & ~m_occupied; }
    Mask128 ColourMask(int colour) const { return m_colourMask[colour]; }
    Mask128 CollectingMask() const { return m_collectingMask; }

    // Masks agree with the cells: for tests.
    bool IsConsistent() const;

private:
    const BoardGeometry* m_geometry;
    std::vector<std::int8_t> m_colour;
    std::vector<std::uint8_t> m_visible;
    std::vector<std::uint8_t> m_collecting;
    Mask128 m_occupied = 0;
    Mask128 m_visibleMask = 0;
    Mask128 m_collectingMask = 0;
    std::array<Mask128, kColourIds> m_colourMask {};
};

} // namespace tessivo
