/*
 * Shows a board's block templates one by one, outside a game. Build makes a hidden object for each
 * template and hands over to OnNextTapped, which shows one and makes it thisBlock; OnTapped then
 * turns that block, and ShowLabel writes where both stand. The rulebook for m_kind supplies the
 * templates throughout, so pieceId has to index the same library that the blocks were built from.
 * OpenBlockPreview is the way in and picks the board.
 */
#include "gameplay/preview/TempScene.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/preview/TempPieceHandler.h"
#include "gameplay/rules/Rulebook.h"
#include "shell/StackManager.h"

#include <memory>

namespace tessivo {

namespace {
// Each board kind is loaded on first use and kept for the life of the program, so the pointer
// stays valid between calls. A failed load leaves the slot empty: the caller gets null, and the
// next call tries again and logs again.
const Rulebook* Rules(BoardKind kind)
{
    static std::unique_ptr<Rulebook> books[2];
    auto& book = books[kind == BoardKind::Hexa ? 1 : 0];
    if (!book) {
        std::string error;
        book = Rulebook::LoadDefault(kind, &error);
        if (!book)
            Log::Error("block preview: the block data would not load (", error, ")");
    }
    return book.get();
}
} // namespace

const PropertyTable& TempScene::Properties()
{
    using P = PropertyOf<TempScene>;
    static const PropertyTable table { P::Path("next", &TempScene::m_next), P::Path("turn", &TempScene::m_turn),
                                       P::Path("blocks", &TempScene::m_blocks), P::Path("label", &TempScene::m_label) };
    return table;
}

TempScene::TempScene() { ReportState([this] { return DumpState(); }); }

void TempScene::OnEnable()
{
    ScreenBase::OnEnable();
    // A development screen: its buttons act at once, without the gate or a sound.
    if (Button* next = m_next.Get(Owner()))
        m_connections.Add(next->OnClick, [this] { OnNextTapped(); });
    if (Button* turn = m_turn.Get(Owner()))
        m_connections.Add(turn->OnClick, [this] { OnTapped(); });
    // The first opening builds the blocks. A later one keeps them and moves on to the next, as a
    // tap would; if an earlier build made none, it is tried again.
    if (allBlocks.empty())
        Build(m_kind);
    else
        OnNextTapped();
}

void TempScene::Build(BoardKind kind)
{
    m_kind = kind;
    // A block may already be gone with its parent, hence the check on each reference.
    for (auto& block : allBlocks)
        if (GameObject* o = block.Get())
            o->Destroy();
    allBlocks.clear();
    // thisBlock is a plain pointer into one of the objects just destroyed, so it has to be cleared
    // before anything can read it.
    thisBlock = nullptr;
    nextStep = 0;
    GameObject* parent = m_blocks.Get(Owner());
    const Rulebook* rules = Rules(kind);
    if (!parent || !rules)
        return;
    // The board's cell looks and sizes, without a board.
    if (GridManager* old = m_board.Get())
        old->Owner().Destroy();
    GameObject* looks = GetScene().CreateObject("Looks", &Owner());
    looks->SetActive(false);
    // The casts give both branches the same pointer type, which the conditional operator needs.
    m_board = kind == BoardKind::Hexa ? static_cast<GridManager*>(looks->AddComponent<HexaGridManager>())
                                      : static_cast<GridManager*>(looks->AddComponent<SquareGridManager>());
    const auto& templates = rules->Library().Templates();
    // The first palette colours every block, wrapping when a shape has more cells than it has
    // colours: with five colours, cell 5 takes colour 0 again. It must hold at least one colour,
    // as its size is the divisor.
    const auto& palette = rules->Library().Palettes().front().blocksIndex;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const BlockTemplate& shape = templates[i];
        TrayBlock block;
        block.templateIndex = static_cast<int>(i);
        block.rotationState = shape.StartTurn();
        block.cellCount = shape.CellCount();
        // A colour a cell, so that each cell can be followed through the turns.
        for (int k = 0; k < block.cellCount && k < static_cast<int>(block.colours.size()); ++k)
            block.colours[k] = static_cast<std::int8_t>(palette[static_cast<std::size_t>(k) % palette.size()]);
        GameObject* object = GetScene().CreateObject(shape.name, parent);
        RectOf(*object).SetSizeDelta({ 300, 300 });
        object->AddComponent<BlocksHandler>()->Show(block, shape, *m_board.Get());
        object->AddComponent<TempPieceHandler>();
        // Blocks start hidden and OnNextTapped shows one at a time; being enabled then also has
        // TempPieceHandler centre it.
        object->SetActive(false);
        allBlocks.emplace_back(object);
    }
    OnNextTapped();
}

void TempScene::OnNextTapped()
{
    if (allBlocks.empty())
        return;
    // Hiding the whole list saves tracking which block was shown last.
    for (auto& block : allBlocks)
        if (GameObject* o = block.Get())
            o->SetActive(false);
    GameObject* shown = allBlocks[static_cast<std::size_t>(nextStep)].Get();
    if (shown) {
        shown->SetActive(true);
        thisBlock = shown->GetComponent<BlocksHandler>();
    }
    // nextStep is the block the next tap will show, not the one on screen. With three templates it
    // runs 1, 2, 0, so it stays a valid index.
    nextStep = (nextStep + 1) % static_cast<int>(allBlocks.size());
    ShowLabel();
}

void TempScene::OnTapped()
{
    const Rulebook* rules = Rules(m_kind);
    if (!thisBlock || !rules)
        return;
    const int turns = rules->Library().Templates()[static_cast<std::size_t>(thisBlock->pieceId)].TurnCount();
    // Steps through the turns and wraps: with four turns, 3 goes to 0. A negative state also goes
    // to 0, and a shape with a single turn stays there.
    const int next = thisBlock->rotationState < 0 || thisBlock->rotationState + 1 >= turns ? 0 : thisBlock->rotationState + 1;
    thisBlock->ShowTurn(next, 0.1f);
    ShowLabel();
}

void TempScene::ShowLabel()
{
    const Rulebook* rules = Rules(m_kind);
    Text* label = m_label.Get(Owner());
    if (!label || !thisBlock || !rules)
        return;
    const BlockTemplate& shape = rules->Library().Templates()[static_cast<std::size_t>(thisBlock->pieceId)];
    // Turns are counted from 1 for the reader, a negative state as the first: state 2 of 4 reads
    // "3/4".
    label->SetText(std::to_string(thisBlock->pieceId) + "  " + shape.name + "  " + std::to_string(std::max(0, thisBlock->rotationState) + 1)
                   + "/" + std::to_string(shape.TurnCount()));
}

nlohmann::json TempScene::DumpState()
{
    const Rulebook* rules = Rules(m_kind);
    nlohmann::json state = { { "board", m_kind == BoardKind::Hexa ? "hexa" : "square" },
                             { "templates", static_cast<int>(allBlocks.size()) },
                             { "nextStep", nextStep } };
    // The fields about the shown block are left out when there is none. The turn is the raw state,
    // counted from 0, so it is one less than on the label.
    if (thisBlock && rules) {
        const BlockTemplate& shape = rules->Library().Templates()[static_cast<std::size_t>(thisBlock->pieceId)];
        state["template"] = thisBlock->pieceId;
        state["name"] = shape.name;
        state["turn"] = thisBlock->rotationState;
        state["turns"] = shape.TurnCount();
    }
    return state;
}

TempScene* OpenBlockPreview(BoardKind kind)
{
    StackManager* stack = StackManager::Instance();
    GameObject* screen = stack ? stack->SpawnUIScreen("BlockPreview") : nullptr;
    auto* preview = screen ? screen->GetComponent<TempScene>() : nullptr;
    // The board kind is known here and not to OnEnable, which builds for the default one; Build
    // discards whatever is there and starts over with the requested kind.
    if (preview)
        preview->Build(kind);
    return preview;
}

} // namespace tessivo
