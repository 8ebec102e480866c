// Drag and drop: a copy of the block follows the finger; contacts between its
// cells and the board's free cells find where it would land.

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/rules/ContactSnap.h"
#include "gameplay/screen/ColliderHandler.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/GameplayParts.h"
#include "gameplay/screen/RectTweens.h"
#include "gameplay/screen/SliderHelpInfoPopup.h"
#include "gameplay/rules/SquareTutorial.h"
#include "services/CrashReportKeys.h"
#include "shell/InputController.h"

#include <algorithm>

namespace tessivo {

namespace {
// The scale at which a block rests in a tray slot. PickUp also starts the copy at it, so a block
// lifted from the spare slot, resting at 0.25, has a copy that grows from 0.45.
constexpr float kTrayScale = 0.45f;
constexpr float kSpareScale = 0.25f;

// The fly-back leaves its steps in the crash reports: a crash while a block
// goes back shows how far it got.
void Breadcrumb(const char* step)
{
    if (auto* crash = Locator::Find<CrashReportKeys>())
        crash->LogCrashlyticsLogs(step);
}
} // namespace

// Walks from the touched object up through its parents until something names a slot, and gives -1
// when nothing does. A block answers with its own placePos before its container is looked at, so
// TryPark and TryUnpark must update placePos whenever a block changes slot.
int Gameplay::SlotAt(const PointerEventData& e) const
{
    for (GameObject* o = e.CurrentObject(); o; o = o->Parent()) {
        if (auto* block = o->GetComponent<BlocksHandler>())
            return block->placePos;
        for (int slot = 0; slot < 3; ++slot)
            if (o == m_parts->slots(slot))
                return slot;
        if (o == m_parts->spareContainer())
            return Game::kSpareSlot;
    }
    return -1;
}

void Gameplay::OnPointerDown(PointerEventData& e)
{
    // A copy already in the air refuses the press, so a second finger cannot start another drag
    // and overwrite m_drag.
    if (m_drag.copy || !m_game || !InputController::canInput() || isLevelCompletedFlag || !canGamePlayInputFlag)
        return;
    // While the bomb drag is available a press either picks up the bomb or tries the touched board
    // cell. It returns in both cases, so no block can be lifted until that power is used up or
    // withdrawn.
    if (isBombDragPowerAvail) {
        if (IsOnDragBomb(e))
            PickUpBomb(e);
        else
            TryFreeBomb(e);
        return;
    }
    const int slot = SlotAt(e);
    if (slot < 0 || m_game->BlockAt(slot).Empty() || !m_slots[slot].Get())
        return;
    // A tutorial step takes the block it asks for and no other.
    if (TutorialHoldsTheGame())
        if (const int asked = tutorialLevel == 7 ? 1 : CurrentStep() ? CurrentStep()->slot : slot; slot != asked)
            return;
    m_parts->SetSpareHint(false);
    // A block that fits nowhere can only go to the empty spare slot.
    if (slot != Game::kSpareSlot) {
        const MoveCheckResult& check = m_game->LastCheck();
        // fitsShown and Tray() are indexed by tray slot, which is why the spare slot is kept out
        // of this branch.
        const bool unplaceable = !check.fitsShown[slot] && m_game->Tray()[slot].rotationState >= 0;
        if (unplaceable && !m_game->Spare().Empty())
            return;
    }
    PickUp(slot, e);
}

// Builds the dragged copy and leaves the source in place at scale zero. The source has to live on:
// TryPark and TryUnpark move that object to its new slot, SetPieceBack flies the copy back to its
// position, and TryPlace destroys it only once the move is accepted.
void Gameplay::PickUp(int slot, const PointerEventData& e)
{
    BlocksHandler* source = m_slots[slot].Get();
    GameObject* parent = m_parts->dragParent();
    GridManager* board = Board();
    if (!source || !parent || !board)
        return;
    // Starts from a fresh record, so contacts, snap or hover left from an earlier drag cannot lead
    // to a landing in this one.
    m_drag = {};
    m_drag.slot = slot;
    m_drag.pointerId = e.pointerId;
    m_drag.source = source;
    GameObject* copy = GetScene().Instantiate(source->Owner(), parent, source->Owner().Name());
    m_drag.copy = copy;
    auto& rect = RectOf(*copy);
    rect.SetLocalScale({ kTrayScale, kTrayScale, 1 });
    rect.SetRotation(0);
    copy->SetAsLastSibling();
    const float drag = m_layout.DragScale(m_fitScale);
    TweenTo(rect, "scale", Vec3 { drag, drag, 1 }, 0.2f);
    auto* handler = copy->GetComponent<BlocksHandler>();
    for (int k = 0; handler && k < handler->CellCount(); ++k)
        if (GameObject* cell = handler->Cell(k)) {
            // The copy's cells get their boxes here, sized to the board's colliders. Each handler
            // is built with its index k, so that contacts of different block cells can be told
            // apart.
            auto* box = cell->AddComponent<BoxCollider2D>();
            box->SetSize(board->ColliderSize());
            cell->AddComponent<ColliderHandler>(k);
        }
    // Has to follow the loop above, because enableCollision works on the boxes of the copy's cells
    // and skips a cell that has none.
    if (slot == Game::kSpareSlot)
        enableCollision(true);
    if (SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance())
        panel->PauseDemonstration();
    RectOf(source->Owner()).SetLocalScale({ 0, 0, 1 });
    // Lifted a little above the finger so that it does not hide the block.
    m_drag.offsetY = m_layout.offsetyPos * (m_landscapeLeft ? 1.25f : 1.0f);
    MoveCopyTo(e.position);
    PlaySound("block_pick");
}

Vec2 Gameplay::CopyWorldPosition() const
{
    GameObject* copy = m_drag.copy.Get();
    return copy ? RectOf(*copy).WorldPosition() : Vec2 {};
}

void Gameplay::MoveCopyTo(Vec2 screen)
{
    GameObject* copy = m_drag.copy.Get();
    Canvas* canvas = m_canvas.Get();
    if (!copy || !canvas)
        return;
    const Vec2 world = canvas->ScreenToCanvas(screen);
    RectOf(*copy).SetWorldPosition({ world.x, world.y + m_drag.offsetY * WorldUnit() });
}

// The begun flag keeps a press without movement from counting as a hover: OnCopyContact lights the
// spare slot or a tray slot on entry only while it is set. OnDrag sets it too, so hovering does
// not depend on this event alone.
void Gameplay::OnBeginDrag(PointerEventData& e)
{
    if (m_drag.copy && e.pointerId == m_drag.pointerId)
        m_drag.begun = true;
}

void Gameplay::OnEndDrag(PointerEventData& e)
{
    if (e.pointerId == m_drag.pointerId)
        m_drag.begun = false;
}

void Gameplay::OnDrag(PointerEventData& e)
{
    if (!m_drag.copy || e.pointerId != m_drag.pointerId)
        return;
    m_drag.begun = true;
    const float unit = WorldUnit();
    // Near the empty spare slot the block comes down under the finger.
    GameObject* spare = m_parts->spareContainer();
    if (!m_drag.bomb && m_game->Spare().Empty() && spare && spare->ActiveInHierarchy()) {
        // The distance is taken from where the copy stands before this event moves it. With a unit
        // of 2, a copy closer than 2.5 to the spare slot hangs 0.5 above the finger; farther away
        // it returns to the normal lift.
        const float distance = Vec2::Distance(CopyWorldPosition(), RectOf(*spare).WorldPosition());
        m_drag.offsetY = distance < 1.25f * unit ? 0.25f : m_layout.offsetyPos * (m_landscapeLeft ? 1.25f : 1.0f);
    }
    MoveCopyTo(e.position);
    // A held bomb target ends the event here, before the distance check below could let go of it.
    if (HoldBombTarget())
        return;
    // Moving away from where the contacts last changed lets go of the snap.
    if (m_drag.anchor && Vec2::Distance(CopyWorldPosition(), *m_drag.anchor) > m_drag.maxDistance * unit) {
        m_drag.anchor.reset();
        if (GridManager* board = Board()) {
            board->ResetHighlightingInBlocks();
            board->DisableBombHovering();
        }
        m_drag.snap.clear();
        m_drag.bombTarget = -1;
    }
}

// Sorts a contact by what was touched: a board cell feeds the snap, the spare slot feeds TryPark,
// and a tray slot feeds TryUnpark. Nothing is placed here; the contact only records state that
// Release reads when the finger lifts.
void Gameplay::OnCopyContact(int blockCell, BoxCollider2D& other, bool entered)
{
    if (!m_drag.copy)
        return;
    if (m_drag.bomb) {
        OnBombContact(other, entered);
        return;
    }
    GridManager* board = Board();
    const int cell = board ? board->CellOf(other) : -1;
    if (cell >= 0) {
        // Contacts store the board cell plus one, so cell 0 is kept as 1. Entry and leave must use
        // the same id or the entry would never be found again.
        const int id = cell + 1;
        if (entered) {
            enableCollision(false);
            m_drag.contacts.push_back({ blockCell, id });
        } else {
            enableCollision(true);
            // Both numbers have to match, since one block cell can touch two board cells and one
            // board cell can be touched by two block cells.
            auto it = std::find_if(m_drag.contacts.begin(), m_drag.contacts.end(),
                                   [&](const CollidedPiece& c) { return c.pieceObjId == id && c.blockCell == blockCell; });
            if (it != m_drag.contacts.end())
                m_drag.contacts.erase(it);
        }
        // Each new contact cancels the pending call, so a burst within one frame ends in a single
        // AfterContact that follows the last event. Enter, enter, leave runs it once, with
        // blockForm false.
        StopRoutine("callAfterCollision");
        const bool blockForm = entered;
        // The object and the flag are passed as parameters and not captured: a coroutine keeps its
        // parameters in its own frame, while captures would be gone with the temporary lambda by
        // the time it resumes.
        StartRoutine("callAfterCollision", [](Gameplay* self, bool blockForm) -> Routine {
            // Every contact of this frame is in by its end.
            co_await Wait::EndOfFrame();
            self->AfterContact(blockForm, blockForm);
        }(this, blockForm));
        return;
    }
    GameObject* o = &other.Owner();
    if (o == m_parts->spareContainer()) {
        if (!m_game->Spare().Empty())
            return;
        // Entering needs a begun drag, but leaving always clears the hint and the flag, so a hover
        // cannot outlast the contact.
        if (entered && m_drag.begun) {
            enableCollision(false);
            m_parts->SetSpareHint(true);
            m_drag.spareHovered = true;
        } else if (!entered) {
            m_parts->SetSpareHint(false);
            m_drag.spareHovered = false;
        }
        return;
    }
    // Tray slots are targets only for a block that came from the spare slot; for other blocks
    // these contacts do nothing.
    for (int slot = 0; slot < 3; ++slot)
        if (o == m_parts->slots(slot) && m_drag.slot == Game::kSpareSlot) {
            GameObject* highlight = m_parts->slotHighlight(slot);
            if (entered && m_drag.begun) {
                enableCollision(true);
                if (highlight)
                    highlight->SetActive(true);
                m_drag.hoveredSlot = slot;
            } else if (!entered) {
                if (highlight)
                    highlight->SetActive(false);
                // Entering the next slot may be reported before leaving the last one. If slot 1
                // has already been entered, the late leave of slot 0 must not wipe it, so only the
                // slot still recorded is cleared.
                if (m_drag.hoveredSlot == slot)
                    m_drag.hoveredSlot = -1;
            }
        }
}

void Gameplay::AfterContact(bool blockForm, bool entered)
{
    GameObject* copy = m_drag.copy.Get();
    GridManager* board = Board();
    if (!copy || !board)
        return;
    // Leaving a cell does not drop the snap at once. It moves the anchor to the copy's present
    // position, and OnDrag lets go only after 0.4 units from there, so a small slip of the finger
    // keeps the landing place.
    if (!blockForm) {
        m_drag.maxDistance = 0.4f;
        m_drag.anchor = CopyWorldPosition();
        return;
    }
    auto* handler = copy->GetComponent<BlocksHandler>();
    const int cells = handler ? handler->CellCount() : 0;
    // Every block cell over a board cell of its own; a count alone could take
    // one cell touching two board cells for two cells.
    const auto match = ContactSnap::Match(m_drag.contacts, cells);
    if (match && entered) {
        // The snap is a copy of the contacts, so later leave events that shorten the live list do
        // not change the place the block would land.
        m_drag.snap = m_drag.contacts;
        m_drag.maxDistance = 0.4f;
        m_drag.anchor = CopyWorldPosition();
        board->ShowHover(*match);
    } else if (!match) {
        board->ResetHighlightingInBlocks();
    }
}

// With panes true, a block of three or more cells touches the tray slots with cell 1 only; smaller
// blocks, and any block when panes is false, use all their cells. Only the pairing with the three
// tray slots changes, so contacts with the board and the spare slot are unaffected.
void Gameplay::enableCollision(bool panes)
{
    // A parked block going back touches a slot with one cell only.
    GameObject* copy = m_drag.copy.Get();
    auto* handler = copy ? copy->GetComponent<BlocksHandler>() : nullptr;
    if (!handler)
        return;
    for (int k = 0; k < handler->CellCount(); ++k) {
        GameObject* cell = handler->Cell(k);
        auto* box = cell ? cell->GetComponent<BoxCollider2D>() : nullptr;
        if (!box)
            continue;
        // For a block of four cells and panes true, k = 0 gives false and its contacts with the
        // slots are ignored, while k = 1 gives true and keeps them. A block of two cells gives
        // true for both.
        const bool touches = !panes || handler->CellCount() < 3 || k == 1;
        for (int slot = 0; slot < 3; ++slot)
            if (GameObject* s = m_parts->slots(slot))
                if (auto* paneBox = s->GetComponent<BoxCollider2D>())
                    box->IgnoreContactsWith(*paneBox, !touches);
    }
}

void Gameplay::OnPointerUp(PointerEventData& e)
{
    if (e.pointerId != m_drag.pointerId || !m_drag.copy)
        return;
    // Clearing the id first means later events of this finger no longer match the drag. The 0.4 s
    // input block outlasts the 0.25 s after which SetPieceBack shows the source again.
    m_drag.pointerId = -1;
    if (auto* input = InputController::Instance())
        input->DisableInputForDelay(0.4f);
    Release();
}

void Gameplay::Release()
{
    if (m_drag.bomb) {
        ReleaseBomb();
        return;
    }
    // The order sets the priority: a snap on the board wins over a hovered spare slot, and that
    // over a hovered tray slot. Each attempt returns false before changing anything on screen, so
    // the next one, or the flight back, starts from an untouched drag.
    if (!(TryPlace() || TryPark() || TryUnpark()))
        SetPieceBack();
    m_drag.snap.clear();
    m_drag.contacts.clear();
    m_drag.spareHovered = false;
    m_parts->SetSpareHint(false);
}

// Lets a tap on a cell use the bomb without dragging it. One pass finds the cell nearest to the
// finger; a second finds that cell's distance to its closest neighbour, which sets how far off the
// tap may be.
bool Gameplay::TryFreeBomb(const PointerEventData& e)
{
    GridManager* board = Board();
    Canvas* canvas = m_canvas.Get();
    if (!isBombDragPowerAvail || !m_game->ComplimentaryBomb() || !board || !canvas)
        return false;
    // The cell under the finger: the nearest, within half a cell's pitch.
    const Vec2 at = canvas->ScreenToCanvas(e.position);
    const int count = static_cast<int>(board->listOfPieces().size());
    int cell = -1;
    float nearest = 0;
    for (int i = 0; i < count; ++i) {
        const float d = Vec2::Distance(board->CellWorldPosition(i), at);
        if (cell < 0 || d < nearest) {
            cell = i;
            nearest = d;
        }
    }
    float pitch = 0;
    for (int i = 0; i < count; ++i)
        if (i != cell) {
            const float d = Vec2::Distance(board->CellWorldPosition(i), board->CellWorldPosition(cell));
            pitch = pitch == 0 ? d : std::min(pitch, d);
        }
    // With neighbours 2 apart the limit is 1, so a tap 0.9 from the centre counts and one at 1.1
    // does not. An empty board leaves cell at -1 and is refused here too.
    if (cell < 0 || nearest > 0.5f * pitch)
        return false;
    OnBombPowerPlaced(cell);
    return true;
}

bool Gameplay::TryPlace()
{
    GameObject* copy = m_drag.copy.Get();
    auto* handler = copy ? copy->GetComponent<BlocksHandler>() : nullptr;
    GridManager* board = Board();
    if (!handler || !board || m_drag.snap.empty())
        return false;
    // The snap holds raw contacts, so they are matched again to get the board cell for each block
    // cell, in block cell order. That order pairs cells with block.colours further down.
    const auto cells = ContactSnap::Match(m_drag.snap, handler->CellCount());
    if (!cells)
        return false;
    const int slot = m_drag.slot;
    // The block and the board's colours are copied before PlaceOnCells, which changes the game.
    // The old colours with the block laid over them form the picture from which AnimateMove
    // starts.
    const TrayBlock block = m_game->BlockAt(slot);
    std::vector<int> colours(board->listOfPieces().size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = m_game->Board().Colour(static_cast<int>(i));
    const MoveResult result = m_game->PlaceOnCells(slot, *cells);
    if (!result.done)
        return false;
    for (std::size_t k = 0; k < cells->size(); ++k) {
        colours[(*cells)[k]] = block.colours[k];
        board->ShowCell((*cells)[k], block.colours[k]);
    }
    board->ResetHighlightingInBlocks();
    PlaySound("block_put");
    copy->Destroy();
    if (BlocksHandler* source = m_drag.source.Get())
        source->Owner().Destroy();
    m_slots[slot] = nullptr;
    if (slot < 3) {
        if (Button* b = m_parts->rotate(slot))
            b->Owner().SetActive(false);
    } else {
        m_parts->SetSpareArrow(true);
    }
    // The slot and the cells are held in locals, so the drag can be cleared before the animation
    // and the tray follow-up run.
    m_drag = {};
    AnimateMove(result, colours, false);
    AfterTrayChange(result.newTray, 0.35);
    if (isTutorialHelpAvailable)
        AfterTutorialPlacement(result, *cells, block);
    return true;
}

bool Gameplay::TryPark()
{
    const int slot = m_drag.slot;
    BlocksHandler* source = m_drag.source.Get();
    GameObject* parent = m_parts->spareParent();
    if (!m_drag.spareHovered || slot == Game::kSpareSlot || !source || !parent)
        return false;
    // Counted before Park takes the block out of the tray. One block left gives true, so parking
    // it empties the tray and AfterTrayChange is told so; with two left it gives false.
    const bool trayWasLast = [&] {
        int left = 0;
        for (const TrayBlock& b : m_game->Tray())
            left += b.Empty() ? 0 : 1;
        return left == 1;
    }();
    if (!m_game->Park(slot))
        return false;
    Locator::Get<Settings>().Set(setting::SpareBlockHelpDone, 1);
    // The source itself becomes the parked block. It still has scale zero from PickUp, so setting
    // the spare scale is also what makes it visible again.
    source->Owner().SetParent(parent);
    auto& rect = RectOf(source->Owner());
    rect.SetAnchoredPosition({ 0, 0 });
    rect.SetLocalScale({ kSpareScale, kSpareScale, 1 });
    source->placePos = Game::kSpareSlot;
    m_slots[Game::kSpareSlot] = source;
    m_slots[slot] = nullptr;
    m_parts->SetSpareArrow(false);
    if (Button* b = m_parts->rotate(slot))
        b->Owner().SetActive(false);
    if (GameObject* copy = m_drag.copy.Get())
        copy->Destroy();
    m_drag = {};
    PlaySound("block_put");
    AfterTrayChange(trayWasLast, 0.5);
    if (isTutorialHelpAvailable)
        AfterTutorialPark();
    return true;
}

bool Gameplay::TryUnpark()
{
    const int target = m_drag.hoveredSlot;
    BlocksHandler* source = m_drag.source.Get();
    if (m_drag.slot != Game::kSpareSlot || target < 0 || !source)
        return false;
    GameObject* slotObject = m_parts->slots(target);
    // The game has to accept the move before anything on screen changes; a refusal leaves the drag
    // intact for SetPieceBack.
    if (!slotObject || !m_game->Unpark(target))
        return false;
    if (GameObject* highlight = m_parts->slotHighlight(target))
        highlight->SetActive(false);
    source->Owner().SetParent(slotObject);
    // Object names count from 1 while slots count from 0, so target 0 on a hexa board becomes
    // "GridGroup_1".
    source->Owner().SetName((Board()->Kind() == BoardKind::Hexa ? "GridGroup_" : "SquareGroup_") + std::to_string(target + 1));
    auto& rect = RectOf(source->Owner());
    rect.SetAnchoredPosition({ 0, 0 });
    rect.SetLocalScale({ kTrayScale, kTrayScale, 1 });
    source->placePos = target;
    m_slots[target] = source;
    m_slots[Game::kSpareSlot] = nullptr;
    m_parts->SetSpareArrow(true);
    if (GameObject* copy = m_drag.copy.Get())
        copy->Destroy();
    m_drag = {};
    PlaySound("block_put");
    ShowMoveCheck();
    return true;
}

void Gameplay::SetPieceBack()
{
    if (m_drag.bomb) {
        SetDraggedPowerBack();
        return;
    }
    Breadcrumb("SetPieceBack_1");
    GameObject* copy = m_drag.copy.Get();
    BlocksHandler* source = m_drag.source.Get();
    if (GridManager* board = Board())
        board->ResetHighlightingInBlocks();
    for (int slot = 0; slot < 3; ++slot)
        if (GameObject* h = m_parts->slotHighlight(slot))
            h->SetActive(false);
    if (SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance())
        panel->ResumeDemonstration();
    // Without both ends there is no flight to show. EndDrag cleans up whichever of the two still
    // exists.
    if (!copy || !source) {
        EndDrag();
        return;
    }
    Breadcrumb("SetPieceBack_2");
    PlaySound("block_put");
    const bool spare = m_drag.slot == Game::kSpareSlot;
    Breadcrumb(spare ? "SetPieceBack_3" : "SetPieceBack_4");
    const float scale = spare ? kSpareScale : kTrayScale;
    // The copy flies back onto its source, which shows again once it is there.
    Breadcrumb("SetPieceBack_3_1");
    RectTweens::WorldPosition(RectOf(*copy), RectOf(source->Owner()).WorldPosition(), 0.15f);
    TweenTo(RectOf(*copy), "scale", Vec3 { scale, scale, 1 }, 0.15f);
    if (auto* handler = copy->GetComponent<BlocksHandler>())
        for (int k = 0; k < handler->CellCount(); ++k)
            if (GameObject* cell = handler->Cell(k)) {
                Breadcrumb("SetPieceBack_5");
                // With its boxes off, the copy raises no contacts with cells or slots it crosses
                // on its way back.
                if (auto* box = cell->GetComponent<BoxCollider2D>())
                    box->SetEnabled(false);
                Breadcrumb("SetPieceBack_6");
            }
    // The delayed call runs 0.25 s later, 0.1 s after the flight ends, and either object may be
    // gone by then. It therefore holds references that it checks, plus its own copy of the scale,
    // since m_drag is cleared right away.
    Ref<BlocksHandler> back(source);
    Ref<GameObject> copyRef(copy);
    GetScene()
        .Tweens()
        .DelayedCall(0.25f,
                     [back, copyRef, scale] {
                         if (BlocksHandler* b = back.Get())
                             RectOf(b->Owner()).SetLocalScale({ scale, scale, 1 });
                         if (GameObject* c = copyRef.Get())
                             c->Destroy();
                         Breadcrumb("SetPieceBack_7");
                     })
        .SetTarget(Owner().Id());
    m_drag = {};
}

// Ends a drag at once, without a flight: the copy goes and the source returns to its resting
// scale, 0.25 in the spare slot or 0.45 in the tray. It copes with a missing copy, source or
// m_parts.
void Gameplay::EndDrag()
{
    if (GameObject* copy = m_drag.copy.Get())
        copy->Destroy();
    if (BlocksHandler* source = m_drag.source.Get()) {
        const float scale = m_drag.slot == Game::kSpareSlot ? kSpareScale : kTrayScale;
        RectOf(source->Owner()).SetLocalScale({ scale, scale, 1 });
    }
    if (m_parts)
        if (GridManager* board = Board()) {
            board->ResetHighlightingInBlocks();
            board->DisableBombHovering();
        }
    if (m_drag.bomb && m_parts)
        if (GameObject* rest = m_parts->bombRest())
            rest->SetActive(isBombDragPowerAvail);
    // A contact from this frame may still be waiting for its end; stopping it keeps it from acting
    // on a later drag. The record is cleared last because the steps above read its slot and bomb.
    StopRoutine("callAfterCollision");
    m_drag = {};
}

} // namespace tessivo
