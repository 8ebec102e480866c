#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "gameplay/rules/BoardGeometry.h"
#include "gameplay/rules/TrayBlock.h"

#include <string>
#include <vector>

namespace tessivo {

struct BlockTemplate;
class GridManager;
class Image;

// A block in a tray slot or the spare slot, drawn from the rules' block: one
// child "Block_k" per cell with its coloured image "img_Block", placed for the
// turn on show. Its drag copy is a clone of it.
class BlocksHandler final : public Component {
public:
    // Builds the cells of a block (replacing any), in the turn it shows.
    void Show(const TrayBlock& block, const BlockTemplate& shape, const GridManager& board);
    // Moves the cells to another turn over `seconds` (0: at once).
    void ShowTurn(int turn, float seconds);
    // Half transparent while it fits nowhere.
    void SetPlaceable(bool placeable);
    // Colours and the greyed look at game over.
    void SetGrey(float amount);

    int pieceId = -1;      // template index
    int placePos = -1;     // slot 0..2, 3 for the spare slot
    int rotationState = 0; // turn on show, -1 for a block that cannot turn
    int CellCount() const { return static_cast<int>(m_cells.size()); }
    int CellColour(int k) const { return k < static_cast<int>(m_colours.size()) ? m_colours[k] : -1; }
    GameObject* Cell(int k) const;
    // Where each cell sits in the block, in board units from the block's centre.
    static std::vector<Vec2> CellPositions(BoardKind kind, const BlockTemplate& shape, int turn);

    Component* CloneTo(GameObject& target) const override;

private:
    std::vector<Ref<GameObject>> m_cells;
    std::vector<int> m_colours;
    const BlockTemplate* m_shape = nullptr;
    BoardKind m_kind = BoardKind::Square;
};

} // namespace tessivo
