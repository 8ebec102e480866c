/*
 * Draws one block as a set of child objects, one per cell, and keeps references to them so later
 * calls can move, fade or grey the same cells. Show does the building and also stores the shape
 * and board kind; ShowTurn computes new positions from those, so it moves nothing until Show has
 * run. The shape is held by pointer, so it has to outlive this component or be replaced by another
 * Show.
 */
#include "gameplay/blocks/BlocksHandler.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/rules/BlockTemplate.h"
#include "gameplay/boards/GridManager.h"

#include <algorithm>
#include <limits>

namespace tessivo {

// Lays the cells out in raw board steps, then shifts them so the middle of their bounding box is
// the origin. Square offsets (0,0), (1,0), (1,1) become (0,0), (0,100), (100,100), and after the
// shift (-50,-50), (-50,50), (50,50).
std::vector<Vec2> BlocksHandler::CellPositions(BoardKind kind, const BlockTemplate& shape, int turn)
{
    std::vector<Vec2> out;
    if (shape.rotationDetails.empty())
        return out;
    // The clamp lets a block that cannot turn pass -1 and get turn 0.
    const auto& cells = shape.rotationDetails[std::clamp(turn, 0, shape.TurnCount() - 1)].piceseDetails;
    for (const PieceAlignment& a : cells) {
        // Offsets run along the board's two indices: (row, column) on the square
        // board, (column, place in column) on the hexagonal one.
        if (kind == BoardKind::Square)
            out.push_back({ 100.0f * a.y, 100.0f * a.x });
        else
            out.push_back({ 70.75f * a.x, 88.0f * (a.y - a.x / 2.0f) });
    }
    // Starting from the opposite extremes makes the first point replace both corners.
    Vec2 lo { std::numeric_limits<float>::max(), std::numeric_limits<float>::max() };
    Vec2 hi { -lo.x, -lo.y };
    for (Vec2 p : out) {
        lo = { std::min(lo.x, p.x), std::min(lo.y, p.y) };
        hi = { std::max(hi.x, p.x), std::max(hi.y, p.y) };
    }
    const Vec2 centre = (lo + hi) * 0.5f;
    for (Vec2& p : out)
        p = p - centre;
    return out;
}

void BlocksHandler::Show(const TrayBlock& block, const BlockTemplate& shape, const GridManager& board)
{
    for (auto& c : m_cells)
        if (GameObject* o = c.Get())
            o->Destroy();
    m_cells.clear();
    m_colours.clear();
    m_shape = &shape;
    m_kind = board.Kind();
    pieceId = block.templateIndex;
    rotationState = block.rotationState;
    const std::vector<Vec2> at = CellPositions(m_kind, shape, block.ShownTurn());
    // Bounded by both counts, so neither a missing position nor a surplus one is used.
    for (int k = 0; k < block.cellCount && k < static_cast<int>(at.size()); ++k) {
        GameObject* cell = GetScene().CreateObject("Block_" + std::to_string(k), &Owner());
        auto& rect = RectOf(*cell);
        rect.SetSizeDelta(board.CellSize());
        rect.SetAnchoredPosition(at[k]);
        GameObject* image = GetScene().CreateObject("img_Block", cell);
        // Kept inactive until sprite and skin are set, so the picture is not shown half built.
        image->SetActive(false);
        RectOf(*image).SetAnchors({ 0, 0 }, { 1, 1 });
        RectOf(*image).SetSizeDelta({ 0, 0 });
        auto* img = image->AddComponent<Image>();
        img->SetSprite(board.CellSprite(block.colours[k]));
        img->SetRaycastTarget(false);
        GridManager::WearSkin(*image);
        image->SetActive(true);
        m_cells.emplace_back(cell);
        m_colours.push_back(block.colours[k]);
    }
}

void BlocksHandler::ShowTurn(int turn, float seconds)
{
    rotationState = turn;
    // The turn is recorded even when there is no shape to draw yet.
    if (!m_shape)
        return;
    const std::vector<Vec2> at = CellPositions(m_kind, *m_shape, turn);
    for (std::size_t k = 0; k < m_cells.size() && k < at.size(); ++k) {
        GameObject* cell = Cell(static_cast<int>(k));
        if (!cell)
            continue;
        auto* rect = &RectOf(*cell);
        if (seconds <= 0) {
            rect->SetAnchoredPosition(at[k]);
            continue;
        }
        TweenTo(*rect, "anchoredPosition", at[k], seconds);
    }
}

void BlocksHandler::SetPlaceable(bool placeable)
{
    for (int k = 0; k < CellCount(); ++k)
        if (GameObject* cell = Cell(k))
            if (GameObject* image = cell->Find("img_Block"))
                if (auto* img = image->GetComponent<Image>())
                    img->SetColor(Color(1, 1, 1, placeable ? 1.0f : 0.5f));
}

void BlocksHandler::SetGrey(float amount)
{
    for (int k = 0; k < CellCount(); ++k)
        if (GameObject* cell = Cell(k))
            if (GameObject* image = cell->Find("img_Block"))
                if (auto* img = image->GetComponent<Image>()) {
                    img->SetMaterial(amount > 0 ? "Grey" : "");
                    img->SetMaterialParam(amount);
                }
}

GameObject* BlocksHandler::Cell(int k) const
{
    if (k < 0 || k >= static_cast<int>(m_cells.size()))
        return nullptr;
    // A clone knows its cells by name only.
    GameObject* cell = m_cells[k].Get();
    // The name must match the one Show gives the cell, or clones lose their cells.
    return cell ? cell : Owner().Find("Block_" + std::to_string(k));
}

// Copies the state but not the cell references, which point at the original's children. The list
// is only sized, so CellCount is right at once while Cell falls back to the name lookup under the
// new owner.
Component* BlocksHandler::CloneTo(GameObject& target) const
{
    auto* copy = target.AddComponent<BlocksHandler>();
    copy->pieceId = pieceId;
    copy->placePos = placePos;
    copy->rotationState = rotationState;
    copy->m_colours = m_colours;
    copy->m_shape = m_shape;
    copy->m_kind = m_kind;
    copy->m_cells.resize(m_cells.size()); // found by name once the children are copied
    return copy;
}

} // namespace tessivo
