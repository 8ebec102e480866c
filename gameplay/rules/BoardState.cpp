/*
 * Stores what each board cell holds and mirrors it in bit masks, so that rules can test many cells
 * at once. Each change goes through a setter that updates the cell array and its masks together.
 * Gift collection is a separate mark on an empty cell, and filling the cell cancels it.
 */
#include "gameplay/rules/BoardState.h"

namespace tessivo {

// Only a pointer to the geometry is kept, so the geometry must outlive the board.
BoardState::BoardState(const BoardGeometry& geometry)
    : m_geometry(&geometry)
{
    Clear();
}

void BoardState::Clear()
{
    const int n = CellCount();
    m_colour.assign(n, kEmptyColour);
    m_visible.assign(n, 1);
    m_collecting.assign(n, 0);
    m_occupied = 0;
    m_collectingMask = 0;
    m_visibleMask = m_geometry->CellMask();
    m_colourMask.fill(0);
}

void BoardState::SetColour(int cell, int colour)
{
    // Out-of-range ids count as empty, because the colour indexes the mask array below.
    if (colour < kEmptyColour || colour >= kColourIds)
        colour = kEmptyColour;
    const Mask128 bit = Mask128(1) << m_geometry->Cell(cell).bit;
    const int old = m_colour[cell];
    // The old colour's bit goes first, or the cell would show up under two colours. An empty cell
    // has no mask to clear.
    if (old != kEmptyColour)
        m_colourMask[old] &= ~bit;
    m_colour[cell] = static_cast<std::int8_t>(colour);
    m_collecting[cell] = 0;
    m_collectingMask &= ~bit;
    if (colour == kEmptyColour) {
        m_occupied &= ~bit;
    } else {
        m_occupied |= bit;
        m_colourMask[colour] |= bit;
    }
}

void BoardState::SetVisible(int cell, bool visible)
{
    const Mask128 bit = Mask128(1) << m_geometry->Cell(cell).bit;
    m_visible[cell] = visible ? 1 : 0;
    if (visible)
        m_visibleMask |= bit;
    else
        m_visibleMask &= ~bit;
}

void BoardState::StartCollection(int cell)
{
    // Must come before the mark is set, because SetColour clears any collection mark on the cell.
    SetColour(cell, kEmptyColour);
    m_collecting[cell] = 1;
    m_collectingMask |= Mask128(1) << m_geometry->Cell(cell).bit;
}

bool BoardState::FinishCollection(int cell)
{
    // A refill has already dropped the mark through SetColour, so a late call returns false and
    // leaves the new contents alone.
    if (!m_collecting[cell])
        return false;
    m_collecting[cell] = 0;
    m_collectingMask &= ~(Mask128(1) << m_geometry->Cell(cell).bit);
    return true;
}

bool BoardState::IsConsistent() const
{
    // Rebuilds every mask from the cell arrays and compares, so a stray bit is caught as well as a
    // missing one.
    Mask128 occupied = 0, visible = 0, collecting = 0;
    std::array<Mask128, kColourIds> colours {};
    for (int i = 0; i < CellCount(); ++i) {
        const Mask128 bit = Mask128(1) << m_geometry->Cell(i).bit;
        if (m_colour[i] != kEmptyColour) {
            occupied |= bit;
            colours[m_colour[i]] |= bit;
        }
        if (m_visible[i])
            visible |= bit;
        if (m_collecting[i]) {
            if (m_colour[i] != kEmptyColour)
                return false; // a collected gift is empty by definition
            collecting |= bit;
        }
    }
    return occupied == m_occupied && visible == m_visibleMask && collecting == m_collectingMask
        && colours == m_colourMask;
}

} // namespace tessivo
