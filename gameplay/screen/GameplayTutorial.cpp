// The tutorials: the square board's six steps on prepared boards, each
// limiting the board to its target cells while the panel shows how to play
// it, and the gift cell's three steps on either board.

#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/rules/SquareTutorial.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/GameplayParts.h"
#include "gameplay/screen/SliderHelpInfoPopup.h"
#include "shell/InputController.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {

// Leads the player through the tutorials by one number, tutorialLevel: 1 to 5 teach on prepared
// boards, 6 the spare slot and 7 to 9 the gift cell. StartSquareTutorial picks the entry step, and
// a helper deals its tray, limits the board and points the panel's hand. A placement, a parked
// block or a skip asks SquareTutorial for the next step, which follows at once or through a
// delayed SetEndlessMode. isTutorialHelpAvailable marks help as running; paths that end it must
// also lift the contact limits and take the rules out of tutorial mode.
Settings& Stored() { return Locator::Get<Settings>(); }

// The book's piece ids count from 1 and the board's cells from 0, so ids 1 and 10 become cells 0
// and 9.
std::vector<int> Indices(const std::vector<int>& pieceIds)
{
    std::vector<int> cells;
    for (int id : pieceIds)
        cells.push_back(id - 1);
    return cells;
}

void LockOrientation()
{
    if (OrientationDetector* detector = OrientationDetector::Instance())
        detector->LockOrientation(true);
}
} // namespace

// Reads tutorialLevel at the time of the call, so a method that changes step must set the level
// first. The result is null when the book has no such step.
const TutorialStep* Gameplay::CurrentStep() const { return TutorialBook::Default().Step(tutorialLevel); }

// Returns true when the tutorial has taken over the set-up. It gives false on the hexagonal board,
// once the tutorial is marked as done, or when the book is empty.
bool Gameplay::StartSquareTutorial()
{
    if (CurrentKind() != BoardKind::Square || Stored().Get(setting::ClassicSquareTutorialHelp) != 0 || TutorialBook::Default().Empty())
        return false;
    // The entry step comes from the current level and the stored resume point, so a player who
    // left midway need not start over.
    tutorialLevel = SquareTutorial::Entry(tutorialLevel, Stored().Get(setting::ClassicSquareTutorialHelpCompleted));
    if (tutorialLevel <= 5)
        SetClassicSquareHelp();
    else
        OnSpareBlockHelp();
    return true;
}

void Gameplay::SetClassicSquareHelp()
{
    const TutorialBook& book = TutorialBook::Default();
    const TutorialStep* step = CurrentStep();
    if (!step)
        return;
    // The prepared board and its tray, on the game the set-up just started.
    m_game->SetTutorial(true);
    // The book must hold both a board and a tray under step->board, as the results are
    // dereferenced directly. These two calls change the rules only; ShowBoard and ShowTray bring
    // the screen in line.
    m_game->Prefill(*book.Board(step->board));
    m_game->DealPrepared(*book.Tray(step->board));
    if (GridManager* board = Board())
        board->ShowBoard(m_game->Board());
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(false);
    isTutorialHelpAvailable = true;
    ShowTray(false);
    // Has to follow ShowTray, because it looks up the step's block among the slots just filled.
    ShowTutorialHelp();
}

void Gameplay::ShowTutorialHelp()
{
    const TutorialStep* step = CurrentStep();
    GridManager* board = Board();
    // Steps from 6 on have their own help methods and their own limits, so they are turned away
    // here.
    if (!step || !board || tutorialLevel < 1 || tutorialLevel > 5)
        return;
    LockOrientation();
    // The marked cells and the accepted cells are separate lists: the first is what the player
    // sees, the second what the board takes.
    board->ShowMarks(Indices(step->marked));
    board->LimitContacts(Indices(step->accepts));
    SliderHelpInfoPopup* panel = OpenTutorialPanel();
    BlocksHandler* block = m_slots[step->slot].Get();
    if (!panel || !block) {
        // A step without its block or its panel cannot be played: it is skipped, not left hanging.
        Log::Warning("tutorial: step ", tutorialLevel, " has no block or panel; skipped");
        OnTutorialLevelHelpSkipped();
        return;
    }
    if (step->demo == TutorialStep::Demo::TurnButton) {
        if (Button* turn = m_parts->rotate(step->slot))
            panel->ShowHandOnRotateButton(turn->Owner(), tutorialLevel);
    } else {
        // demoCell counts from 1 like the piece ids, so the panel gets it less 1.
        panel->ShowHandDragging(block->Owner(), true, tutorialLevel, nullptr, step->demoCell - 1);
    }
}

// Reuses a panel that is already open instead of stacking a second one. It can return null, and
// callers must allow for that.
SliderHelpInfoPopup* Gameplay::OpenTutorialPanel()
{
    if (SliderHelpInfoPopup* open = SliderHelpInfoPopup::Instance())
        return open;
    StackManager* stack = StackManager::Instance();
    GameObject* screen = stack ? stack->SpawnUIScreen("SliderHelpInfoPopup") : nullptr;
    return screen ? screen->GetComponent<SliderHelpInfoPopup>() : nullptr;
}

void Gameplay::CloseTutorialPanel()
{
    SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance();
    StackManager* stack = StackManager::Instance();
    if (!panel || !stack)
        return;
    panel->isButtonClicked = true;
    // The back action closes whatever lies on top, so it is used only when that is this panel.
    if (stack->PeekScreen() == &panel->Owner())
        stack->OnBackButtonPressed(true);
}

void Gameplay::EndTutorialLimits()
{
    if (GridManager* board = Board()) {
        board->ShowMarks({});
        // Lifting is a call of its own because an empty list would not free the board:
        // LimitContacts with no cells leaves none to place on.
        board->LiftContactLimit();
    }
}

// Returns true when the turn moved the tutorial on to the drag of step 5, which tells
// OnBlockRotateClicked to leave out its move check. That also holds when the panel or the block is
// missing.
bool Gameplay::ShowRotateDrageHelp(int rotateState)
{
    if (!isTutorialHelpAvailable || !SquareTutorial::TurnAdvances(tutorialLevel, rotateState))
        return false;
    tutorialLevel = 5;
    const TutorialStep* step = CurrentStep();
    SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance();
    BlocksHandler* block = step ? m_slots[step->slot].Get() : nullptr;
    if (panel && block)
        panel->ShowHandDragging(block->Owner(), true, 5, nullptr, step->demoCell - 1);
    return true;
}

// Unlike steps 1 to 5 this deals a prepared tray without a prefill, so the board keeps what is on
// it.
void Gameplay::OnSpareBlockHelp()
{
    const TutorialBook& book = TutorialBook::Default();
    tutorialLevel = 6;
    const TutorialStep* step = CurrentStep();
    if (!step)
        return;
    LockOrientation();
    m_game->SetTutorial(true);
    m_game->DealPrepared(*book.Tray(step->board));
    isTutorialHelpAvailable = true;
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(false);
    ShowTray(false);
    // Only the spare slot takes the block.
    if (GridManager* board = Board()) {
        board->ShowMarks({});
        board->LimitContacts({});
    }
    GameObject* spare = m_parts->spareContainer();
    // The hand drags towards this container, so it is made visible before the panel gets it as a
    // target.
    if (spare)
        spare->SetActive(true);
    SliderHelpInfoPopup* panel = OpenTutorialPanel();
    BlocksHandler* block = m_slots[step->slot].Get();
    if (panel && block)
        panel->ShowHandDragging(block->Owner(), true, 6, spare, 0);
}

void Gameplay::AfterTutorialPlacement(const MoveResult& result, const std::vector<int>& cells, const TrayBlock& block)
{
    // The step just played is kept because tutorialLevel moves on below, while the later test for
    // step 4 still means the old one.
    const int step = tutorialLevel;
    if (step == 7) {
        // The gift counts as collected only when the gift cell itself blasted.
        bool giftBlasted = false;
        const BoardGeometry& g = m_game->Board().Geometry();
        // cells and colours run in parallel, so entry k of both is the same cell of the block. If
        // entry 2 is the gift and landed on cell 40, that cell's bit is looked for in the gifts
        // mask of each blast.
        for (std::size_t k = 0; k < cells.size() && k < block.colours.size(); ++k)
            if (block.colours[k] == kGiftColour)
                for (int b = 0; b < result.clear.blastCount; ++b)
                    if (result.clear.blasts[b].gifts & (Mask128(1) << g.Cell(cells[k]).bit))
                        giftBlasted = true;
        AfterGiftBlockPlaced(giftBlasted);
        return;
    }
    if (step < 1 || step > 5)
        return; // placements at the gift tutorial's steps 8 and 9 are play
    const TutorialMove move = SquareTutorial::AfterPlacement(step);
    SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance();
    // Steps 1 to 3 hold input for 0.65, steps 4 and 5 for 2.5.
    if (auto* input = InputController::Instance())
        input->DisableInputForDelay(step <= 3 ? 0.65f : 2.5f);
    if (panel)
        panel->DisableSkipButton_Level();
    tutorialLevel = move.next;
    // Saved before the next board appears, so leaving during the blasts resumes from this point.
    Stored().Set(setting::ClassicSquareTutorialHelpCompleted, move.storedResume);
    // Without a rebuild time the next step carries on with the same board and tray, and only its
    // help is shown.
    if (move.rebuildAfter <= 0) {
        ShowTutorialHelp();
        return;
    }
    // The next board comes once this one's blasts have played.
    if (step >= 4)
        CloseTutorialPanel();
    // Closes play until the delayed set-up, so no block can be put on the old board in between.
    canGamePlayInputFlag = false;
    CancelInvoke("SetEndlessMode");
    Invoke("SetEndlessMode", move.rebuildAfter, [this] { SetEndlessMode(); });
}

void Gameplay::AfterTutorialPark()
{
    // Parking a block at another step is ordinary play and changes nothing here.
    if (tutorialLevel != 6)
        return;
    Stored().Set(setting::SpareBlockHelpDone, 1);
    isTutorialHelpAvailable = false;
    CloseTutorialPanel();
    // Parking shares the way out with skipping; tutorialLevel is still 6, so AfterSkip(6) decides
    // what follows.
    OnTutorialLevelHelpSkipped();
}

// Serves the skip button, a step that could not be shown and the end of step 6. It either ends the
// tutorial, ends the gift help, or stores the next step and schedules its board.
void Gameplay::OnTutorialLevelHelpSkipped()
{
    const int step = tutorialLevel;
    // A held block goes back to its slot before the step changes. Step 6 is the exception, because
    // AfterTutorialPark comes through here with its block already parked.
    if (m_drag.copy && step != 6)
        SetPieceBack();
    const TutorialMove move = SquareTutorial::AfterSkip(step);
    if (move.complete) {
        tutorialLevel = SquareTutorial::kEnded;
        isTutorialHelpAvailable = false;
        EndTutorialLimits();
        Stored().Set(setting::ClassicSquareTutorialHelp, 1);
        m_game->SetTutorial(false);
        m_game->MutableScore().SetTutorialGoal(false);
        if (GameObject* bar = m_parts->multiplierBar())
            bar->SetActive(true);
        // The free board must be laid before the check on the next line, or the check would judge
        // the tutorial's cells.
        SetDefaultBlocks();
        CheckForNextMove();
        return;
    }
    if (step == 8) {
        EndGiftTutorial(SquareTutorial::kEnded);
        CheckForNextMove();
        return;
    }
    // A step that leads to itself has nothing to skip to, so its limits and help stay up.
    if (move.next == step)
        return;
    EndTutorialLimits();
    tutorialLevel = move.next;
    Stored().Set(setting::ClassicSquareTutorialHelpCompleted, move.storedResume);
    CancelInvoke("SetEndlessMode");
    Invoke("SetEndlessMode", move.rebuildAfter, [this] { SetEndlessMode(); });
}

void Gameplay::ResetpowercountonSkipRotate()
{
    if (!m_game)
        return;
    // Gives one rotate power back and keeps the bombs: 2 rotate powers become 3.
    m_game->SetPowers(m_game->RotatePowers() + 1, m_game->BombPowers());
    SyncPowers();
    UpdatePowerUICount(GameDataType::RotatePower, false);
}

void Gameplay::OnGiftBlockHelp()
{
    // Stored before the checks below, so help that is skipped for lack of room is recorded as
    // well.
    Stored().Set(setting::GiftBlockHelp, 2);
    BlocksHandler* block = m_slots[1].Get();
    const std::vector<int> cells = m_game->FirstFit(1);
    GridManager* board = Board();
    // Checked before any state changes, so leaving here keeps the game in normal play.
    if (!block || cells.empty() || !board) {
        Log::Warning("tutorial: the gift block has no place on the board; its help is skipped");
        return;
    }
    isTutorialHelpAvailable = true;
    tutorialLevel = 7;
    m_game->SetTutorial(true);
    LockOrientation();
    if (GameObject* spare = m_parts->spareContainer())
        spare->SetActive(false);
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(false);
    board->ShowMarks(cells);
    // FirstFit gives cells counted from 0, so they are used without Indices. The limit holds the
    // block to the one place the hand shows.
    board->LimitContacts(cells);
    if (SliderHelpInfoPopup* panel = OpenTutorialPanel())
        panel->ShowHandDragging(block->Owner(), true, 7, nullptr, cells.front());
}

void Gameplay::AfterGiftBlockPlaced(bool giftBlasted)
{
    tutorialLevel = 8;
    EndTutorialLimits();
    // From here on the game is played as any other; the panel only explains.
    m_game->SetTutorial(false);
    // The limits and the tutorial mode are off by now, so this check judges the whole board as in
    // normal play.
    CheckForNextMove();
    if (giftBlasted) {
        // The help flag is cleared before the panel closes, so OnTutorialPanelClosed finds nothing
        // left to end.
        EndGiftTutorial(SquareTutorial::kEnded);
        CloseTutorialPanel();
        return;
    }
    if (SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance())
        panel->ShowGiftBlockTutorialHelp(8);
}

// Undoes what OnGiftBlockHelp set up: the limits, the tutorial mode, the hidden spare slot and the
// hidden bar. The bar stays hidden once the moves have run out.
void Gameplay::EndGiftTutorial(int level)
{
    isTutorialHelpAvailable = false;
    tutorialLevel = level;
    EndTutorialLimits();
    if (m_game)
        m_game->SetTutorial(false);
    if (GameObject* spare = m_parts->spareContainer())
        spare->SetActive(SpareSlotShown());
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(!isOutOffMove);
}

void Gameplay::OnGiftCollectionEnded()
{
    // The first gift of the player's life: what the gift bars give, unless a panel is up.
    if (SliderHelpInfoPopup::Instance() || isLevelCompletedFlag || isOutOffMove)
        return;
    // Opened before any flag is set, so a panel that fails to open leaves no help marked as
    // running.
    SliderHelpInfoPopup* panel = OpenTutorialPanel();
    if (!panel)
        return;
    isTutorialHelpAvailable = true;
    tutorialLevel = 9;
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(false);
    panel->ShowGiftBlockRewardHelp(9);
}

void Gameplay::OnGiftRewardHelpDone()
{
    isTutorialHelpAvailable = false;
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(!isOutOffMove);
}

void Gameplay::OnTutorialPanelClosed()
{
    // Covers a panel closed by the player in the middle of the gift help. Step 9 keeps its number,
    // while steps 7 and 8 go to kEnded; with the help flag already cleared nothing happens.
    if (tutorialLevel >= 7 && isTutorialHelpAvailable)
        EndGiftTutorial(tutorialLevel == 9 ? 9 : SquareTutorial::kEnded);
}

void Gameplay::OnBombPowerHelpSkipped()
{
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(!isOutOffMove);
}

void Gameplay::SetDefaultBlocks()
{
    // The first free board is laid once per installation.
    if (Stored().Get(setting::DefaultBlockPlacement) != 0)
        return;
    // Prefill changes the rules' board only; ShowBoard then draws it, and the bomb's availability
    // is worked out again for the filled cells.
    Stored().Set(setting::DefaultBlockPlacement, 1);
    m_game->Prefill(TutorialBook::Default().FreeBoard());
    if (GridManager* board = Board())
        board->ShowBoard(m_game->Board());
    UpdateBombPowerAvailability(false);
}

// The drag scale is multiplied by the parent's scale on screen: 0.9 under a parent at 0.5 gives
// 0.45. Without a parent the drag scale is returned alone.
float Gameplay::BlockScaleOnBoard() const
{
    GameObject* parent = m_parts ? m_parts->dragParent() : nullptr;
    const float scale = m_layout.DragScale(m_fitScale);
    return parent ? RectOf(*parent).LossyScale().x * scale : scale;
}

nlohmann::json Gameplay::TutorialJson() const
{
    nlohmann::json targets = nlohmann::json::array();
    // Marks are cells counted from 0 and go out as piece ids, so cell 0 is written as 1, matching
    // the ids in DumpState.
    if (const GridManager* board = Board())
        for (int c : board->Marks())
            targets.push_back(c + 1);
    nlohmann::json tutorial = { { "step", tutorialLevel }, { "showing", isTutorialHelpAvailable }, { "targets", targets } };
    // The slot key appears only while help is showing. If the book has no entry for step 7, the
    // slot is given as 1, the one OnGiftBlockHelp uses.
    if (const TutorialStep* step = isTutorialHelpAvailable ? CurrentStep() : nullptr)
        tutorial["slot"] = step->slot;
    else if (isTutorialHelpAvailable && tutorialLevel == 7)
        tutorial["slot"] = 1; // the gift block
    if (SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance())
        tutorial["panel"] = panel->DumpState();
    return tutorial;
}

} // namespace tessivo
