// The tray, the spare slot, the move check and the end of a game's moves.

#include "core/Locator.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/rules/SquareTutorial.h"
#include "gameplay/screen/Gameplay.h"
#include "profile/AchievementReport.h"
#include "profile/links/AchievementLink.h"
#include "gameplay/screen/GameplayParts.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"

#include <cmath>

namespace tessivo {

namespace {
// Builds the block views from the rules' tray and takes a game from its last move to the game-over
// screen. ShowTray fills the slots through ShowSlot, and ShowMoveCheck applies the rules' latest
// check to them; when that check finds no move left, StartOutOfMoves closes input and greys the
// board. Named delayed calls then lead through OutOfSpaceForClassicMode to OnLevelCompleted, and
// each name is cancelled before it is scheduled again so that one call is pending at most. The
// dump at the end reads the same views and rules without changing them.
constexpr float kTrayScale = 0.45f;
// Both scales apply to the 300-unit rect from ShowSlot: 135 units across in the tray, 75 in the
// spare slot.
constexpr float kSpareScale = 0.25f;

} // namespace

void Gameplay::ShowTray(bool intro)
{
    // The first tray of a square game grows in slowly, one block after the
    // other; later trays at once.
    for (int slot = 0; slot < 3; ++slot)
        ShowSlot(slot, true, intro ? 1.25f + 0.15f * slot : 0.15f + 0.1f * slot);
    // ShowMoveCheck can end the game, so while input is still closed it is put off by 1.25
    // seconds.
    if (canGamePlayInputFlag) {
        ShowMoveCheck();
    } else {
        CancelInvoke("CheckForNextMove");
        Invoke("CheckForNextMove", 1.25, [this] { ShowMoveCheck(); });
    }
}

// Replaces a slot's view with one built from the rules' block; kSpareSlot is a valid index here as
// well. An empty block, or a missing parent or board, leaves the slot without a view.
void Gameplay::ShowSlot(int slot, bool grow, float delay)
{
    if (BlocksHandler* old = m_slots[slot].Get())
        old->Owner().Destroy();
    // Cleared ahead of the early return, so an emptied slot keeps no reference to the destroyed
    // view.
    m_slots[slot] = nullptr;
    const TrayBlock& block = m_game->BlockAt(slot);
    // Set before the return for empty blocks, since an empty spare slot is the very case that
    // shows the arrow.
    if (slot == Game::kSpareSlot)
        m_parts->SetSpareArrow(block.Empty());
    GameObject* parent = slot == Game::kSpareSlot ? m_parts->spareParent() : m_parts->slots(slot);
    GridManager* board = Board();
    if (block.Empty() || !parent || !board)
        return;
    // Object names count from 1, so slot 0 on the square board becomes SquareGroup_1.
    GameObject* object = GetScene().CreateObject(
        (board->Kind() == BoardKind::Hexa ? "GridGroup_" : "SquareGroup_") + std::to_string(slot + 1), parent);
    auto& rect = RectOf(*object);
    rect.SetSizeDelta({ 300, 300 });
    auto* handler = object->AddComponent<BlocksHandler>();
    handler->placePos = slot;
    // templateIndex is used only here, after the Empty test above.
    handler->Show(block, m_game->Rules().Library().Templates()[block.templateIndex], *board);
    const float scale = slot == Game::kSpareSlot ? kSpareScale : kTrayScale;
    if (grow) {
        rect.SetLocalScale({ 0, 0, 1 });
        TweenTo(rect, "scale", Vec3 { scale, scale, 1 }, 0.15f).SetDelay(delay).SetEase(Ease::OutBack);
    } else {
        rect.SetLocalScale({ scale, scale, 1 });
    }
    // The slot is filled at once, while a growing block may still wait at scale 0, so a check or a
    // tutorial hand can already find it.
    m_slots[slot] = handler;
}

void Gameplay::ShowSpare() { ShowSlot(Game::kSpareSlot, false, 0); }

void Gameplay::UpdateRotateButtons()
{
    const MoveCheckResult& check = m_game->LastCheck();
    for (int slot = 0; slot < 3; ++slot) {
        Button* button = m_parts->rotate(slot);
        if (!button)
            continue;
        const TrayBlock& block = m_game->Tray()[slot];
        // A button needs a block, a rotationState of 0 or more and a view on screen; otherwise it
        // is hidden, not greyed.
        const bool shown = !block.Empty() && block.rotationState >= 0 && m_slots[slot].Get();
        button->Owner().SetActive(shown);
        if (!shown)
            continue;
        // Grey when turning would not help, and during a tutorial but on the turning step's own block.
        const TutorialStep* step = TutorialHoldsTheGame() ? CurrentStep() : nullptr;
        // In a tutorial only step 4 and the slot it names are live; outside it the rules' check
        // decides for each slot.
        const bool live = TutorialHoldsTheGame() ? tutorialLevel == 4 && step && step->slot == slot : check.rotateButtons[slot];
        // Outside a tutorial a grey button can still be clicked, as grey is only a hint there. In
        // a tutorial a button that is not live takes no click.
        button->SetInteractable(!TutorialHoldsTheGame() || live);
        if (auto* image = button->Owner().GetComponent<Image>()) {
            image->SetMaterial(live ? "" : "Grey");
            image->SetMaterialParam(live ? 0.0f : 1.0f);
        }
    }
}

// Has the rules work out a new check and then shows it. The delayed call of the same name runs
// ShowMoveCheck alone, which shows the check already stored.
void Gameplay::CheckForNextMove(bool fromRotateClick)
{
    m_game->CheckForNextMove(fromRotateClick);
    ShowMoveCheck();
}

void Gameplay::ShowMoveCheck()
{
    // Delayed calls can arrive late, so a game that is gone or already completed is left
    // untouched.
    if (!m_game || isLevelCompletedFlag)
        return;
    const MoveCheckResult& check = m_game->LastCheck();
    for (int slot = 0; slot < 3; ++slot)
        if (BlocksHandler* b = m_slots[slot].Get())
            b->SetPlaceable(check.fitsShown[slot] || m_game->Tray()[slot].rotationState < 0);
    if (BlocksHandler* spare = m_slots[Game::kSpareSlot].Get())
        spare->SetPlaceable(check.spareFits);
    m_parts->SetSpareHint(check.spareHint);
    m_parts->SetSpareArrow(m_game->Spare().Empty());
    UpdateRotateButtons();
    // This runs after many moves and turns; isOutOffMove keeps the ending from being started a
    // second time.
    if (m_game->IsOutOfMoves() && !isOutOffMove)
        StartOutOfMoves();
}

// The tray comes first because the gift help points its hand at the view in slot 1. It waits for
// no other help: if one is up, the gift help is left out.
void Gameplay::GenerateAllBlocksAlong()
{
    ShowTray(false);
    if (m_game->GiftHelpDealt() && !isTutorialHelpAvailable)
        OnGiftBlockHelp();
}

// For a new tray checkDelay is not used: the pending check is cancelled, and ShowTray runs or
// schedules its own once the blocks are there.
void Gameplay::AfterTrayChange(bool newTray, double checkDelay)
{
    CancelInvoke("CheckForNextMove");
    if (newTray) {
        // The rules dealt at once; the screen shows the new tray a moment later.
        CancelInvoke("GenerateAllBlocksAlong");
        Invoke("GenerateAllBlocksAlong", 0.25, [this] { GenerateAllBlocksAlong(); });
    } else {
        Invoke("CheckForNextMove", checkDelay, [this] { ShowMoveCheck(); });
    }
}

// Ends the moves but not yet the game. The grey takes 1 second, OutOfSpaceForClassicMode follows
// at 1.5 and OnLevelCompleted 1.5 after that, so the game-over screen comes about 3 seconds from
// here.
void Gameplay::StartOutOfMoves()
{
    canGamePlayInputFlag = false;
    // From here on OnScoreUpdate banks late points, and a waiting level-up routine gives up.
    isOutOffMove = true;
    EndDrag();
    // The board and the blocks grey over 1 s.
    TweenFromTo(0, 1, 1.0f, [this](float amount) {
        // The board and slots are looked up again at each step of the fade, so one that disappears
        // midway is skipped.
        if (GridManager* board = Board())
            board->SetGrey(amount);
        for (auto& slot : m_slots)
            if (BlocksHandler* b = slot.Get())
                b->SetGrey(amount);
    });
    // The goal's points go into the main score.
    ScoreUpdateUI(true);
    // Once a game, also when a rescue lets it run on and end again.
    if (!m_gameEndReported) {
        m_gameEndReported = true;
        if (auto* achievements = Locator::Find<AchievementLink>())
            achievements->UpdateAchievementsProgress(
                CurrentKind() == BoardKind::Square ? AchievementReport::ClassicGamePlayed : AchievementReport::HexaGamePlayed, 1, false);
    }
    // Listeners hear of the end at once, before the delayed effects.
    OnOutOfMoves.Invoke();
    CancelInvoke("OutOfSpaceForClassicMode");
    Invoke("OutOfSpaceForClassicMode", 1.5, [this] { OutOfSpaceForClassicMode(); });
}

// Does nothing if the game was completed during the 1.5 seconds before it.
void Gameplay::OutOfSpaceForClassicMode()
{
    if (isLevelCompletedFlag)
        return;
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(false);
    if (RectTransform* slide = m_parts->boardSlide())
        if (GameObject* effect = SpawnParticle("outofmoves", slide->Owner())) {
            effect->SetName("outofmoves");
            // The effect starts at 0.4 of its size and springs to full size in 0.35 seconds.
            RectTransform& rect = RectOf(*effect);
            rect.SetLocalScale({ 0.4f, 0.4f, 1 });
            TweenTo(rect, "scale", Vec3 { 1, 1, 1 }, 0.35f).SetEase(Ease::OutBack);
        }
    PlaySound("out_of_moves");
    DimBackground(0.75f, 0.15f);
    CancelInvoke("OnLevelCompleted");
    Invoke("OnLevelCompleted", 1.5, [this] { OnLevelCompleted(); });
}

void Gameplay::OnLevelCompleted()
{
    if (isLevelCompletedFlag)
        return;
    // Neither a late check nor the effect of the earlier stage may still fire behind the game-over
    // screen.
    CancelInvoke("CheckForNextMove");
    CancelInvoke("OutOfSpaceForClassicMode");
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(false);
    // A tutorial panel goes before the game-over screen comes.
    CloseTutorialPanel();
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("LevelCompletedPopup");
    // Raised after the popup is requested, and also when there is no StackManager to show it.
    OnLevelCompletedEvent.Invoke();
}

// Fades the image to black at the given alpha; the end of the moves uses 0.75 over 0.15 seconds.
void Gameplay::DimBackground(float alpha, float seconds)
{
    if (Image* dim = m_parts->gameplayBackground())
        TweenTo(*dim, "color", Color { 0, 0, 0, alpha }, seconds);
}

// The rules decide the turn, and the view follows only when it was accepted. A click is dropped
// without a sound while input is closed.
void Gameplay::OnBlockRotateClicked(int slot)
{
    // A tutorial step takes no turn but the one it teaches.
    if ((TutorialHoldsTheGame() && tutorialLevel != 4) || !InputController::canInput() || !canGamePlayInputFlag || !m_game)
        return;
    // The pause of 0.35 outlasts the 0.1 given to ShowTurn, so a second click cannot cut into the
    // turn.
    if (auto* input = InputController::Instance())
        input->DisableInputForDelay(0.35f);
    PlaySound("rotate");
    // Kept to measure what the turn cost: going from 3 powers to 2 reports 1, and turning back
    // from 2 to 3 reports -1, which takes the earlier count back.
    const int powersBefore = m_game->RotatePowers();
    const TurnResult turned = m_game->Turn(slot);
    // A turn spends a power, and turning all the way back gives it back.
    if (const int spent = powersBefore - m_game->RotatePowers(); spent != 0)
        if (auto* achievements = Locator::Find<AchievementLink>())
            achievements->UpdateAchievementsProgress(AchievementReport::RotatePowerUsed, spent, false);
    // Opening the shop leaves the block, the power count and the move check as they were.
    if (turned == TurnResult::NeedsPowerShop) {
        OpenPowerShop(GameDataType::RotatePower);
        return;
    }
    if (turned == TurnResult::CannotTurn)
        return;
    if (BlocksHandler* b = m_slots[slot].Get())
        b->ShowTurn(m_game->Tray()[slot].rotationState, 0.1f);
    SyncPowers();
    UpdatePowerUICount(GameDataType::RotatePower, false);
    // When the turn completes the tutorial's turning step, the hand moves on to the drag and the
    // move check is left out.
    if (!ShowRotateDrageHelp(m_game->Tray()[slot].rotationState))
        ShowMoveCheck();
}

// The dump.

Vec2 Gameplay::ToScreen(Vec2 world) const
{
    // Without a canvas the world position comes back unchanged, so the dump still has coordinates.
    Canvas* canvas = m_parts ? m_canvas.Get() : nullptr;
    return canvas ? canvas->CanvasToScreen(world) : world;
}

nlohmann::json Gameplay::TrayJson(int slot) const
{
    const TrayBlock& block = m_game->BlockAt(slot);
    BlocksHandler* view = m_slots[slot].Get();
    // A slot counts as empty if either the rules' block or its view is missing. Then template and
    // colour are -1, turn is 0, and cells and grab are empty.
    const bool empty = block.Empty() || !view;
    nlohmann::json cells = nlohmann::json::array();
    nlohmann::json grab = nlohmann::json::object();
    if (!empty) {
        for (int k = 0; k < view->CellCount(); ++k)
            if (GameObject* cell = view->Cell(k)) {
                const Vec2 at = ToScreen(RectOf(*cell).WorldPosition());
                cells.push_back({ { "x", std::lround(at.x) }, { "y", std::lround(at.y) }, { "colour", view->CellColour(k) } });
            }
        const Vec2 at = ToScreen(RectOf(view->Owner()).WorldPosition());
        grab = { { "x", std::lround(at.x) }, { "y", std::lround(at.y) } };
    }
    // A tray slot's turn button glows now and then to point at a turn that helps.
    Button* turn = slot < 3 ? m_parts->rotate(slot) : nullptr;
    // The glow is found by its object name, so renaming that object would make turnGlow false. The
    // spare slot has no turn button and reports false.
    GameObject* glow = turn ? turn->Owner().Find("rotate_power_highlight") : nullptr;
    return { { "slot", slot },
             { "turnGlow", glow && glow->ActiveInHierarchy() },
             { "template", empty ? -1 : block.templateIndex },
             { "turn", empty ? 0 : block.rotationState },
             { "colour", empty ? -1 : static_cast<int>(block.colours[0]) },
             { "empty", empty },
             { "cells", cells },
             { "grab", grab } };
}

// Gives null without a game. Its score, goal and multiplier are the shown values, which can trail
// the rules during blasts, while powers and over come from the rules.
nlohmann::json Gameplay::DumpState() const
{
    if (!m_game)
        return nullptr;
    const GridManager* board = Board();
    nlohmann::json cells = nlohmann::json::array();
    if (board)
        for (const Piece& p : board->listOfPieces()) {
            // Piece ids count from 1 and cells from 0, so piece 1 is looked up as cell 0.
            const Vec2 at = ToScreen(board->CellWorldPosition(p.pieceId - 1));
            cells.push_back({ { "id", p.pieceId }, { "colour", p.placedBlockId }, { "x", std::lround(at.x) }, { "y", std::lround(at.y) } });
        }
    nlohmann::json tray = nlohmann::json::array();
    // The bound is inclusive: the spare slot is the last entry of the tray array.
    for (int slot = 0; slot <= Game::kSpareSlot; ++slot)
        tray.push_back(TrayJson(slot));
    // inputOpen needs all four conditions at once. multiplierFill is rounded to thousandths, so
    // 0.41666 is written as 0.417.
    nlohmann::json dump = {
        { "board", m_game->Rules().Kind() == BoardKind::Hexa ? "hexa" : "square" },
        { "cells", cells },
        { "tray", tray },
        { "score", totalScore },
        { "goal", ScoreToAchive },
        { "multiplier", m_shownStage },
        { "rotatePowers", m_game->RotatePowers() },
        { "bombPowers", m_game->BombPowers() },
        { "inputOpen", canGamePlayInputFlag && InputController::canInput() && !isLevelCompletedFlag && !m_game->IsOutOfMoves() },
        { "over", m_game->IsOutOfMoves() },
        { "continuesLeft", m_game->ContinuesLeft() },
        { "best", BestScore() },
        { "freeBomb", m_game->ComplimentaryBomb() },
        { "multiplierFill", std::round(MultiplierFill() * 1000) / 1000 },
        { "powers", PowersJson() },
        { "levelUp", LevelUpJson() },
        { "tutorial", TutorialJson() },
    };
    // The spareSlot key is left out when there is no container, so a reader must test for it.
    if (GameObject* spare = m_parts->spareContainer()) {
        const Vec2 at = ToScreen(RectOf(*spare).WorldPosition());
        GameObject* arrow = spare->Find("img_Arrow");
        dump["spareSlot"] = { { "x", std::lround(at.x) }, { "y", std::lround(at.y) }, { "shown", spare->ActiveInHierarchy() },
                              { "arrow", arrow && arrow->ActiveInHierarchy() } };
    }
    // The drag key exists only while a dragged copy does, so its presence tells that a drag is
    // under way.
    if (GameObject* copy = m_drag.copy.Get()) {
        nlohmann::json drag = { { "slot", m_drag.slot } };
        nlohmann::json dragCells = nlohmann::json::array();
        if (auto* handler = copy->GetComponent<BlocksHandler>())
            for (int k = 0; k < handler->CellCount(); ++k)
                if (GameObject* cell = handler->Cell(k)) {
                    const Vec2 at = ToScreen(RectOf(*cell).WorldPosition());
                    dragCells.push_back({ { "x", std::lround(at.x) }, { "y", std::lround(at.y) }, { "colour", handler->CellColour(k) } });
                }
        drag["cells"] = dragCells;
        dump["drag"] = drag;
    }
    return dump;
}

} // namespace tessivo
