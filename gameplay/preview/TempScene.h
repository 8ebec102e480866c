#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "gameplay/rules/BoardGeometry.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace tessivo {

class BlocksHandler;
class Button;
class GridManager;
class Text;

// The block preview, a development screen apart from the game (the command
// line's --block-preview): the board's block templates one at a time, the
// next one and the next turn of the shown one a tap away.
class TempScene final : public ScreenBase {
public:
    TempScene();

    static const PropertyTable& Properties();

    // Makes one block per template of the board, all hidden, and shows the first.
    void Build(BoardKind kind);
    void OnNextTapped();
    void OnTapped();

    BlocksHandler* thisBlock = nullptr;
    std::vector<Ref<GameObject>> allBlocks;
    int nextStep = 0;

    nlohmann::json DumpState();

protected:
    void OnEnable() override;

private:
    void ShowLabel();

    Link<Button> m_next, m_turn;
    Link<GameObject> m_blocks;
    Link<Text> m_label;
    Ref<GridManager> m_board;
    BoardKind m_kind = BoardKind::Square;
};

// Opens the block preview of a board on the screen stack; none when its template would not load.
TempScene* OpenBlockPreview(BoardKind kind);

} // namespace tessivo
