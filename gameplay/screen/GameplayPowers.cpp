// The powers on the game screen: the bomb button and bomb mode, the bomb's
// drag and blast, the counters, earned powers flying to their buttons, the
// power shop's top-ups and the power-use event.

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/screen/ColliderHandler.h"
#include "gameplay/screen/Gameplay.h"

#include "engine/ComponentRegistry.h"
#include "gameplay/screen/GameplayParts.h"
#include "gameplay/screen/GameplayUIHandler.h"
#include "gameplay/screen/RectTweens.h"
#include "gameplay/screen/SliderHelpInfoPopup.h"
#include "profile/AchievementReport.h"
#include "profile/UserProfile.h"
#include "profile/links/AchievementLink.h"
#include "services/Analytics.h"
#include "shell/InputController.h"
#include "shell/ParticleSpawner.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"
#include "shell/links/HelpInfoLink.h"
#include "shell/UIAudioController.h"

namespace tessivo {

namespace {
// The size a tray block rests at; ShowTraySlots grows blocks back to it after bomb mode.
constexpr float kTrayScale = 0.45f;
constexpr Vec2 kIconSize { 48, 48 };

// Does nothing when there is no input controller, so callers need not check.
void BlockInput(float seconds)
{
    if (auto* input = InputController::Instance())
        input->DisableInputForDelay(seconds);
}

// Accepts null, so a looked-up part can be passed straight in even if the template lacks it.
void SetShown(GameObject* o, bool on)
{
    if (o)
        o->SetActive(on);
}
} // namespace

// Counters.

void Gameplay::SyncPowers()
{
    if (!m_game)
        return;
    UserProfile* profile = UserProfile::Instance();
    if (!profile)
        return;
    // Each side's change since the last sync goes to the other: a turn spent
    // in the game and a bomb bought in the shop meanwhile both count.
    const GameDataType kinds[2] = { GameDataType::RotatePower, GameDataType::BombPower };
    const int model[2] = { m_game->RotatePowers(), m_game->BombPowers() };
    int merged[2];
    for (int k = 0; k < 2; ++k) {
        const int stored = profile->GetPowerCount(kinds[k]);
        // A negative entry means no sync has happened yet. The stored count then serves as its own
        // base, the difference is zero and the game's count wins.
        const int base = m_syncedPowers[k] < 0 ? stored : m_syncedPowers[k];
        // Example: both sides stood at 3, one bomb was used (model 2) and two were bought (stored
        // 5), so 2 + 5 - 3 = 4. The floor of 0 keeps a count from going negative when both sides
        // fell.
        merged[k] = std::max(0, model[k] + stored - base);
        if (stored != merged[k])
            profile->SetPowerCount(kinds[k], merged[k]);
        // Both sides now agree on this number, so a second sync straight away finds no change.
        // Without it the same purchase would be added again each time.
        m_syncedPowers[k] = merged[k];
    }
    // SetPowers takes both counts, so a change in one kind hands over the other as well.
    if (merged[0] != model[0] || merged[1] != model[1])
        m_game->SetPowers(merged[0], merged[1]);
}

// Redraws after a delay and changes no count. The event carries the kind but no number, so callers
// that change a count sync it first.
void Gameplay::UpdatePowerUICount(GameDataType kind, bool isPurchased)
{
    // Each request redraws its own kind: a bomb's refresh and a turn's right
    // after it both show.
    const double delay = isPurchased ? 0.5 : kind == GameDataType::BombPower ? 1.0 : 0.25;
    Invoke("UpdatePowerCount", delay, [kind] { s_powerCounterUIUpdate.Invoke(kind); });
}

// Without a profile the mode is taken as the classic square one. Every mode but the two classic
// ones reports as levelmode.
const char* Gameplay::AnalyticsMode()
{
    const UserProfile* profile = UserProfile::Instance();
    const GameMode mode = profile ? profile->thisMode : GameMode::ClassicSquare;
    return mode == GameMode::ClassicHexa ? "classicfun" : mode == GameMode::ClassicSquare ? "classic" : "levelmode";
}

void Gameplay::PowerUseFirebaseEvent(const std::string& power) { Locator::Get<Analytics>().LogPowerUsedEvent(power, AnalyticsMode()); }

void Gameplay::OpenPowerShop(GameDataType kind)
{
    // The bar stops before the shop is spawned; if no shop appears, the pause is undone here, as
    // there is no popup whose closing could end it.
    StopBarOnPause();
    StackManager* stack = StackManager::Instance();
    GameObject* shop = stack ? stack->SpawnUIScreen("PowerShopPopup") : nullptr;
    if (!shop) {
        EnableBarFromPauseExit();
        return;
    }
    // The shop's class comes with the economy, above the game: its kind is set by name, before it builds its offers.
    if (const ComponentClass* popup = ComponentRegistry::Find("PowerShopPopup"))
        if (Component* component = popup->On(*shop))
            if (const Property* property = popup->Find("thisPowerDataType"))
                property->set(*component, PropertyValue { static_cast<int>(kind) });
}

void Gameplay::BombAddFromShopScreen()
{
    // The sync comes first, because it is what brings a bomb bought into the profile over to the
    // running game. The badge redraw adds its own 0.5 s, so it comes 1.25 s after this call.
    Invoke("BombAddFromShopScreen", 0.75, [this] {
        SyncPowers();
        UpdatePowerUICount(GameDataType::BombPower, true);
        PlaySound("power_received");
        if (Button* bomb = m_parts->bombButton())
            SpawnParticle("score_add", bomb->Owner());
    });
}

void Gameplay::RotatePowerVideoCompleteAnim()
{
    // Same order as for a bought bomb. The flag is false here, so the redraw waits 0.25 s and the
    // badge changes 0.75 s after the call.
    Invoke("AddRotateFromVideoAndPurchase", 0.5, [this] {
        SyncPowers();
        PlaySound("power_received");
        UpdatePowerUICount(GameDataType::RotatePower, false);
        if (GameObject* rotate = m_parts->rotatePower())
            SpawnParticle("score_add", *rotate);
    });
}

// Earned powers fly to their buttons; the rules or the profile already hold them.

void Gameplay::OnBombAddingFromCombo(float delay, bool fromGiftBar)
{
    StartRoutine("PowerFlight", PowerFlight(GameDataType::BombPower, delay, fromGiftBar));
}

void Gameplay::OnRoateAddingFromCombo(float delay, bool fromGiftBar)
{
    StartRoutine("PowerFlight", PowerFlight(GameDataType::RotatePower, delay, fromGiftBar));
}

// Shows the flight and updates the badge without granting anything, so a missing icon or button
// costs the player nothing. After the delay the icon flies for one second, then goes back to its
// pool.
Routine Gameplay::PowerFlight(GameDataType kind, float delay, bool fromGiftBar)
{
    co_await Wait::Seconds(delay);
    const bool bomb = kind == GameDataType::BombPower;
    // giftIcon asks whether the kind is rotate, hence the negated bomb flag.
    GameObject* from = fromGiftBar ? m_parts->giftIcon(!bomb) : bomb ? m_parts->comboBomb() : m_parts->comboRotate();
    Button* bombButton = m_parts->bombButton();
    GameObject* to = bomb ? (bombButton ? &bombButton->Owner() : nullptr) : m_parts->rotatePower();
    // Outlasts the one-second flight by half a second, so the bomb button cannot be pressed until
    // the bomb has landed and its badge is redrawn.
    if (bomb)
        BlockInput(1.5f);
    // A Ref and not a plain pointer, because the icon may be destroyed while the routine is
    // suspended.
    Ref<GameObject> icon;
    if (from && to) {
        icon = SpawnIcon(bomb ? "icon_bomb" : "icon_rotate", RectOf(*from).WorldPosition(), kIconSize);
        if (GameObject* o = icon.Get()) {
            const float grown = bomb && fromGiftBar ? 2.0f : 1.0f;
            TweenTo(RectOf(*o), "scale", Vec3 { grown, grown, 1 }, 0.25f);
            FlyIcon(*o, RectOf(*to).WorldPosition(), 1.0f).SetEase(Ease::InQuart);
        }
    }
    // Waits even when no icon was made, so the badge and the sound keep their timing.
    co_await Wait::Seconds(1.0);
    if (ParticleSpawner* pool = Locator::Find<ParticleSpawner>())
        if (GameObject* o = icon.Get())
            pool->Despawn(*o);
    // A bomb's badge is redrawn at once: going through UpdatePowerUICount would add another full
    // second after the landing.
    if (bomb)
        s_powerCounterUIUpdate.Invoke(GameDataType::BombPower);
    else
        UpdatePowerUICount(GameDataType::RotatePower, false);
    if (to)
        SpawnParticle("score_add", *to);
    if (fromGiftBar)
        PlaySound("gift_release");
}

// The bomb button and bomb mode.

void Gameplay::OnBombPowerButtonPressed()
{
    // A press is dropped, not queued, while input is blocked, the level is over or a tutorial is
    // showing.
    if (!InputController::canInput() || !canGamePlayInputFlag || isLevelCompletedFlag || isTutorialHelpAvailable)
        return;
    // Matches the 0.5 s before the action below, so no second press can slip in between.
    BlockInput(0.5f);
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    CancelInvoke("OnBombPowerButton");
    Invoke("OnBombPowerButton", 0.5, [this] { OnBombPowerButton(); });
}

void Gameplay::OnBombPowerButton()
{
    // While a bomb's copy is being dragged the button does nothing, so the mode cannot be switched
    // under the drag.
    if (!m_game || m_drag.copy)
        return;
    // A continue's free bomb counts as owned, so putting it away never loses it.
    if (m_game->BombPowers() > 0 || m_game->ComplimentaryBomb() || isBombDragPowerAvail) {
        // Having the mode already open is enough to get here, so the button can close it even with
        // a count of zero. Opening the mode takes no bomb; the game is asked for one when the bomb
        // is dropped on a cell.
        OnBombPowerUsed();
        PowerUseFirebaseEvent("bombpower");
        return;
    }
    OpenPowerShop(GameDataType::BombPower);
}

// A toggle: the button uses it both to open and to close, and OnBombPowerPlaced uses it to close
// after a blast. A caller that means to close has to check the flag first, or it would open the
// mode.
void Gameplay::OnBombPowerUsed()
{
    if (isBombDragPowerAvail)
        LeaveBombMode(false);
    else
        EnterBombMode();
}

// The panel's way out. Passing true leaves closing the panel to the panel itself.
void Gameplay::OnBombPowerSkipped()
{
    if (isBombDragPowerAvail)
        LeaveBombMode(true);
}

void Gameplay::EnterBombMode()
{
    if (!m_parts)
        return;
    PlaySound("bomb_in");
    isBombDragPowerAvail = true;
    // Must be set before OpenBombOverlay, which reads it to choose the help text's setting and
    // whether the bomb may be skipped.
    if (m_game && m_game->ComplimentaryBomb())
        isComplementryPower = true;
    // The board comes forward; the tray makes way for the bomb's panel.
    if (Canvas* canvas = m_parts->boardCanvas()) {
        // Above the dim (6), below the drag and the effects (8); the screen itself draws at 5.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(7);
    }
    SetShown(m_parts->spareContainer(), false);
    // Hides the fill's parent, so the whole bar goes and not just its coloured part.
    if (Image* fill = m_parts->multiplierFill())
        SetShown(fill->Owner().Parent(), false);
    ShowTraySlots(false, false);
    SetShown(m_parts->dragBomb(), true);
    SetShown(m_parts->bombRest(), true);
    if (GameObject* panel = m_parts->draggingPowers()) {
        auto& rect = RectOf(*panel);
        // Shrunk to nothing before it is activated, so it does not flash at full size during the
        // 0.2 s delay. With the 0.15 s growth it stands complete after 0.35 s.
        rect.SetLocalScale({ 0, 0, 1 });
        panel->SetActive(true);
        if (GameObject* bomb = m_parts->dragBomb())
            RectOf(*bomb).SetAnchoredPosition({ 0, 0 });
        TweenTo(rect, "scale", Vec3 { 1, 1, 1 }, 0.15f).SetDelay(0.2f).SetEase(Ease::InOutBack);
    }
    if (GridManager* board = Board())
        board->SetBombMode(true);
    // Comes last, when bombRest is already active for the helping hand to point at.
    OpenBombOverlay();
}

void Gameplay::OpenBombOverlay()
{
    // The tutorial's panel is bomb mode's overlay: the back key puts the bomb
    // away through it, and the first bomb (and the first free bomb of a
    // continue) shows how it is dropped.
    Settings& stored = Locator::Get<Settings>();
    const bool rescue = isComplementryPower;
    bool helpDue = false;
    // A help tip still open is closed and the drag help takes its place, even if that help was
    // shown before.
    if (auto* tip = Locator::Find<HelpInfoLink>()) {
        tip->OnSkipButton();
        helpDue = true;
    }
    // Owned and rescue bombs have separate settings, so having seen one help does not suppress the
    // other.
    const SettingKey<int>& shown = rescue ? setting::BombRescueHelp : setting::OnBombPowerHelp;
    if (stored.Get(shown) == 0) {
        stored.Set(shown, 1);
        helpDue = true;
    }
    SliderHelpInfoPopup* panel = OpenTutorialPanel();
    GameObject* bomb = m_parts->bombRest();
    // One instruction at a time: the help's panel when it shows, else the tray's line.
    SetShown(m_parts->bombHint(), !(panel && helpDue && bomb));
    // Without a panel the mode still works; the hint line above has been shown in that case.
    if (!panel)
        return;
    // The orientation is locked while the hand demonstrates the drag, as a new layout would move
    // the bomb it starts from.
    if (helpDue && bomb) {
        if (OrientationDetector* detector = OrientationDetector::Instance())
            detector->LockOrientation(true);
        panel->ShowHandDragging(*bomb, false, 0, nullptr, 0);
        panel->canSkipBombPower = true;
        if (rescue)
            panel->DisableSkipButton();
    } else {
        // The panel stays open without text so the back key still reaches it; a rescue bomb may
        // not be skipped this way.
        panel->HideTexts();
        panel->canSkipBombPower = !rescue;
    }
}

// Undoes EnterBombMode step by step; something newly hidden or raised there needs its counterpart
// here. isComplementryPower is left as it is, so a free bomb put away is still free when the mode
// opens again.
void Gameplay::LeaveBombMode(bool skipped)
{
    if (!skipped)
        PlaySound("bomb_out");
    // A skip comes from the panel's own back action, which closes it.
    if (SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance(); panel && !skipped) {
        // Cleared before the panel closes, so that it no longer offers to skip a bomb that is
        // already being put away.
        panel->canSkipBombPower = false;
        CloseTutorialPanel();
    }
    // A bomb still in the hand is let go while the mode flag is still on.
    if (m_drag.bomb)
        EndDrag();
    isBombDragPowerAvail = false;
    if (GameObject* panel = m_parts->draggingPowers()) {
        // The panel is switched off when the shrinking ends, since hiding it now would cut the
        // animation. The Ref covers a panel destroyed within those 0.15 s.
        Ref<GameObject> ref(panel);
        TweenTo(RectOf(*panel), "scale", Vec3 { 0, 0, 1 }, 0.15f).SetEase(Ease::InOutBack).OnComplete([ref] {
            if (GameObject* p = ref.Get())
                p->SetActive(false);
        });
    }
    ShowTraySlots(true, true);
    if (GridManager* board = Board()) {
        // The marked cells are cleared first, so no blast area stays lit on a board that has left
        // bomb mode.
        board->DisableBombHovering();
        board->SetBombMode(false);
    }
    SetDim(0, skipped ? 0.1f : 0.01f);
    if (Canvas* canvas = m_parts->boardCanvas()) {
        canvas->SetOverrideSorting(false);
        canvas->SetSortingOrder(0);
    }
    // Asks SpareSlotShown instead of passing true, as the slot may not be due on the screen at
    // all.
    SetShown(m_parts->spareContainer(), SpareSlotShown());
    if (Image* fill = m_parts->multiplierFill())
        SetShown(fill->Owner().Parent(), true);
}

// Switches the three slot objects and, with grow, pops their blocks from nothing to tray size. An
// empty slot has no block and is just switched.
void Gameplay::ShowTraySlots(bool shown, bool grow)
{
    for (int slot = 0; slot < 3; ++slot) {
        SetShown(m_parts->slots(slot), shown);
        if (BlocksHandler* b = m_slots[slot].Get())
            if (grow) {
                auto& rect = RectOf(b->Owner());
                rect.SetLocalScale({ 0, 0, 1 });
                TweenTo(rect, "scale", Vec3 { kTrayScale, kTrayScale, 1 }, 0.15f).SetEase(Ease::InOutBack);
            }
    }
}

// Passing true settles it without looking at the board. Otherwise the scan stops at the first
// visible cell with a colour of 0 or more: one filled cell gives a bomb something to hit.
void Gameplay::UpdateBombPowerAvailability(bool isAvail)
{
    Button* button = m_parts ? m_parts->bombButton() : nullptr;
    if (!button || !m_game)
        return;
    bool usable = isAvail;
    for (int i = 0; !usable && i < m_game->Board().CellCount(); ++i)
        usable = m_game->Board().IsVisible(i) && m_game->Board().Colour(i) >= 0;
    button->SetInteractable(usable);
    // The grey look follows the same flag as the button's interactable state, so the two cannot
    // disagree.
    if (auto* image = button->Owner().GetComponent<Image>()) {
        image->SetMaterial(usable ? "" : "Grey");
        image->SetMaterialParam(usable ? 0.0f : 1.0f);
    }
}

void Gameplay::SetDim(float alpha, float seconds, float delay)
{
    Image* dim = m_parts ? m_parts->dim() : nullptr;
    if (!dim)
        return;
    // Two fades on one image would fight over its colour. This happens in normal play: a blast
    // starts a 0.3 s fade to 0.75, and after 0.25 s LeaveBombMode replaces it with the fade to 0.
    m_dimTween.Kill();
    m_dimTween = TweenTo(*dim, "color", Color(0, 0, 0, alpha), seconds).SetDelay(delay);
}

// The bomb's drag.

bool Gameplay::IsOnDragBomb(const PointerEventData& e) const
{
    GameObject* bomb = m_parts ? m_parts->dragBomb() : nullptr;
    // The pointer usually hits a child picture, so the walk goes up through the parents until it
    // meets the bomb. Without a bomb the loop does not run and the answer is false.
    for (GameObject* o = e.CurrentObject(); bomb && o; o = o->Parent())
        if (o == bomb)
            return true;
    return false;
}

void Gameplay::PickUpBomb(const PointerEventData& e)
{
    GameObject* source = m_parts->dragBomb();
    GameObject* parent = m_parts->dragParent();
    GridManager* board = Board();
    // Checked before m_drag is touched, so a failed pick-up leaves the drag state as it was.
    if (!source || !parent || !board)
        return;
    m_drag = {};
    m_drag.bomb = true;
    m_drag.pointerId = e.pointerId;
    if (SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance())
        panel->PauseDemonstration();
    // A copy is dragged while the source stays in the panel as the place to return to. It is
    // cloned before bombRest is hidden further down, so that hiding cannot be copied along.
    GameObject* copy = GetScene().Instantiate(*source, parent, source->Name());
    m_drag.copy = copy;
    copy->SetAsLastSibling();
    RectOf(*copy).SetLocalScale({ 1, 1, 1 });
    SetShown(copy->Find("img_PowerBG"), false);
    // One contact point at the bomb's centre finds the cell it would blast.
    GameObject* hit = GetScene().CreateObject("Hit", copy);
    RectOf(*hit).SetSizeDelta({ 0, 0 });
    auto* box = hit->AddComponent<BoxCollider2D>();
    box->SetSize(board->ColliderSize());
    hit->AddComponent<ColliderHandler>(0);
    hit->SetTag("DragPower");
    // The resting picture goes while the copy is in the hand, or two bombs would be seen.
    SetShown(m_parts->bombRest(), false);
    if (GameObject* sparks = SpawnParticle("timer_bomb_sparks_power", *copy))
        RectOf(*sparks).SetAnchoredPosition({ 30, 34 });
    m_drag.offsetY = 1;
    MoveCopyTo(e.position);
    PlaySound("block_pick");
}

void Gameplay::OnBombContact(BoxCollider2D& other, bool entered)
{
    GridManager* board = Board();
    // Colliders that belong to no cell give a negative index and are ignored.
    const int cell = board ? board->CellOf(other) : -1;
    if (cell < 0)
        return;
    std::vector<int>& touching = m_drag.bombTouching;
    // Erasing first keeps a cell from being listed twice and moves a re-entered one to the end:
    // with 4 and 7 touched, entering 4 again gives 7, 4, and leaving 4 gives 7.
    std::erase(touching, cell);
    if (entered)
        touching.push_back(cell);
    // Contacts made before the drag has begun are listed but do not aim the bomb. Leaving a cell
    // does not clear the target either.
    if (entered && m_drag.begun) {
        m_drag.bombTarget = cell;
        board->OnBombPowerHovereing(cell);
    }
    // The target holds until the bomb moves on from where it was found.
    m_drag.maxDistance = 0.4f;
    // The distance is measured from here, and it starts anew on leaving a cell as well as on
    // entering one.
    m_drag.anchor = CopyWorldPosition();
}

bool Gameplay::HoldBombTarget()
{
    // A bomb that rests on a cell keeps it however far it slid within it:
    // the nearest cell it still touches is the one it blasts.
    GridManager* board = Board();
    // False means there is nothing to hold on to, and the target is left untouched.
    if (!m_drag.bomb || !m_drag.begun || m_drag.bombTouching.empty() || !board)
        return false;
    const Vec2 at = CopyWorldPosition();
    int nearest = m_drag.bombTouching.front();
    // The comparison is strict, so of two equally near cells the one listed first stays. With
    // distances 0.3 and 0.2 the second cell is taken.
    for (int cell : m_drag.bombTouching)
        if (Vec2::Distance(board->CellWorldPosition(cell), at) < Vec2::Distance(board->CellWorldPosition(nearest), at))
            nearest = cell;
    // The marking is redrawn when the cell changes, and the old area is cleared before the new one
    // is marked.
    if (nearest != m_drag.bombTarget) {
        board->DisableBombHovering();
        m_drag.bombTarget = nearest;
        board->OnBombPowerHovereing(nearest);
    }
    // Moving the anchor along with the bomb keeps the measured distance at zero while it still
    // touches a cell.
    m_drag.anchor = at;
    return true;
}

void Gameplay::ReleaseBomb()
{
    // Read before m_drag is reset below, which would wipe it. A negative target means the bomb was
    // dropped off the board, and it flies back unused.
    const int target = m_drag.bombTarget;
    if (target < 0 || !m_game) {
        SetDraggedPowerBack();
        return;
    }
    if (GameObject* copy = m_drag.copy.Get())
        copy->Destroy();
    // The drag is over before the blast starts, so the steps that follow find no bomb in the hand.
    m_drag = {};
    OnBombPowerPlaced(target);
}

void Gameplay::SetDraggedPowerBack()
{
    PlaySound("bomb_out");
    // Fetched before the reset, which drops the drag's own reference to the copy.
    GameObject* copy = m_drag.copy.Get();
    GameObject* source = m_parts->dragBomb();
    if (GridManager* board = Board())
        board->DisableBombHovering();
    m_drag = {};
    if (SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance())
        panel->ResumeDemonstration();
    // With no copy or no source there is nothing to fly, so the resting picture returns at once if
    // the mode is still open.
    if (!copy || !source) {
        SetShown(m_parts->bombRest(), isBombDragPowerAvail);
        return;
    }
    // The way back may cross the board; with its box disabled the copy cannot mark cells as it
    // passes.
    if (GameObject* hit = copy->Find("Hit"))
        if (auto* box = hit->GetComponent<BoxCollider2D>())
            box->SetEnabled(false);
    Ref<GameObject> copyRef(copy);
    // The mode may be left during these 0.25 s, so the flag is read again when the flight ends,
    // and bombRest stays hidden if the mode has closed.
    RectTweens::WorldPosition(RectOf(*copy), RectOf(*source).WorldPosition(), 0.25f).OnComplete([this, copyRef] {
        if (GameObject* c = copyRef.Get())
            c->Destroy();
        SetShown(m_parts->bombRest(), isBombDragPowerAvail);
    });
}

void Gameplay::OnBombPowerPlaced(int cell)
{
    GridManager* board = Board();
    if (!m_game || !board)
        return;
    // Read before the move, because the blast may use the free bomb up and the achievements need
    // to know what it was.
    const bool free = m_game->ComplimentaryBomb();
    // A snapshot of the colours before the blast: the game empties the cells at once, while
    // AnimateMove still has to show what was in them.
    std::vector<int> colours(board->listOfPieces().size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = m_game->Board().Colour(static_cast<int>(i));
    const MoveResult result = m_game->Bomb(cell);
    // A refused cell costs nothing: the bomb returns to its rest and the mode stays open for
    // another try.
    if (!result.done) {
        SetShown(m_parts->bombRest(), isBombDragPowerAvail);
        board->DisableBombHovering();
        return;
    }
    // A rescue bomb counts twice: once as a bomb used and once for its board kind.
    if (auto* achievements = Locator::Find<AchievementLink>()) {
        achievements->UpdateAchievementsProgress(AchievementReport::BombPowerUsed, 1, false);
        if (free)
            achievements->UpdateAchievementsProgress(
                CurrentKind() == BoardKind::Square ? AchievementReport::ClassicRescueBomb : AchievementReport::HexaRescueBomb, 1, false);
    }
    isComplementryPower = false;
    // Takes the used bomb off the profile too: with 2 on both sides before and 1 left in the game,
    // 1 + 2 - 2 stores 1.
    SyncPowers();
    UpdatePowerUICount(GameDataType::BombPower, false);
    // The blast is spawned on the effects layer and placed at the cell's world position, since the
    // dragged copy is already gone.
    if (GameObject* target = board->listOfPieces()[cell].pieceObject.Get())
        if (GameObject* layer = EffectsLayer())
            if (GameObject* blast = SpawnParticle("big_bomb_blast", *layer))
                RectOf(*blast).SetWorldPosition(RectOf(*target).WorldPosition());
    SetDim(0.75f, 0.3f);
    AnimateMove(result, colours, true);
    board->DisableBombHovering();
    PlaySound("bomb_blast");
    CancelInvoke("OnBombPowerUsed");
    // The mode closes shortly after the blast. The check is needed because the call is a toggle:
    // if the player has left in the meantime, it would open the mode again.
    Invoke("OnBombPowerUsed", 0.25, [this] {
        if (isBombDragPowerAvail)
            OnBombPowerUsed();
    });
    // Replaces a check still waiting from an earlier move, so the board is judged once, a second
    // after the blast.
    CancelInvoke("CheckForNextMove");
    Invoke("CheckForNextMove", 1.0, [this] { ShowMoveCheck(); });
}

// The dump.

nlohmann::json Gameplay::PowersJson() const
{
    // Without the parts or a game the dump is an empty object, not null.
    nlohmann::json powers = nlohmann::json::object();
    if (!m_parts || !m_game)
        return powers;
    // A missing or hidden counter reads as a plus sign; otherwise the text is taken as shown,
    // which can lag behind the real count until the delayed redraw.
    auto badge = [](GameObject* counter) -> std::string {
        if (!counter || !counter->ActiveSelf())
            return "+";
        auto* text = counter->GetComponentInChildren<Text>(true);
        return text ? text->GetText() : "";
    };
    // In m_barShown index 0 is rotate and 1 is bomb. The fill is rounded to two decimals, so 0.666
    // is written as 0.67.
    auto bar = [this](bool rotate) {
        Image* fill = m_parts->giftBarFill(rotate);
        return nlohmann::json { { "points", m_barShown[rotate ? 0 : 1] },
                                { "capacity", rotate ? m_game->Bars().RotateCapacity() : m_game->Bars().BombCapacity() },
                                { "fill", fill ? std::round(fill->FillAmount() * 100) / 100 : 0.0f } };
    };
    // Cells are numbered from 1 in the dump, so board cell 0 appears as 1.
    nlohmann::json area = nlohmann::json::array();
    if (const GridManager* board = Board())
        for (int cell : board->BombArea())
            area.push_back(cell + 1);
    Button* bombButton = m_parts->bombButton();
    // The cast further down is there because ComboState is called on a const pointer.
    const GameplayUIHandler* ui = Owner().GetComponent<GameplayUIHandler>();
    powers = { { "bombMode", isBombDragPowerAvail },
               { "bombUsable", bombButton && bombButton->Interactable() },
               { "bombArea", area },
               { "bars", { { "rotate", bar(true) }, { "bomb", bar(false) } } },
               { "badges", { { "rotate", badge(m_parts->rotateCounter()) }, { "bomb", badge(m_parts->bombCounter()) } } },
               { "combo", ui ? const_cast<GameplayUIHandler*>(ui)->ComboState() : "hidden" },
               { "giftsInFlight", totalGifts } };
    // The key is left out unless the bomb can be dragged right now, so a reader has to test for
    // it.
    if (GameObject* bomb = m_parts->dragBomb(); bomb && isBombDragPowerAvail && bomb->ActiveInHierarchy()) {
        const Vec2 at = ToScreen(RectOf(*bomb).WorldPosition());
        powers["bomb"] = { { "x", std::lround(at.x) }, { "y", std::lround(at.y) } };
    }
    return powers;
}

nlohmann::json Gameplay::LevelUpJson() const
{
    // Null here, unlike the empty object of PowersJson.
    if (!m_parts)
        return nullptr;
    GameObject* achive = m_parts->achive();
    GameObject* reach = m_parts->reach();
    const bool achiveShown = achive && achive->ActiveInHierarchy();
    const bool reachShown = reach && reach->ActiveInHierarchy();
    // If both panels are active the achive panel wins, here and in the name and rectangle below.
    Text* score = achiveShown ? m_parts->achiveScore() : reachShown ? m_parts->reachScore() : nullptr;
    const Animator* animator = m_parts->levelUpAnimator();
    nlohmann::json level = { { "running", m_levelUpShowing },
                             { "panel", achiveShown ? "achive" : reachShown ? "reach" : "" },
                             { "score", score ? score->GetText() : "" },
                             { "state", animator && animator->Enabled() ? animator->CurrentState() : "" } };
    // Where the shown panel hides the board: its board and ribbon (the rays let the board through).
    GameObject* panel = achiveShown ? achive : reachShown ? reach : nullptr;
    if (Canvas* canvas = m_canvas.Get(); panel && canvas) {
        // Starts from the panel's own rectangle and widens it to take in each active direct child;
        // parts deeper down are not looked at.
        Rect area = RectOf(*panel).WorldRect();
        for (std::size_t i = 0; i < panel->ChildCount(); ++i)
            if (GameObject* part = panel->Child(i); part->ActiveSelf() && part->Name() != "Rays") {
                const Rect r = RectOf(*part).WorldRect();
                // The right and top edges are worked out before x and y change, as the old width
                // and height belong to the old corner. An area from 10 to 30 joined with a part
                // from 5 to 20 gives right 30, x 5 and width 25.
                const float right = std::max(area.x + area.width, r.x + r.width), top = std::max(area.y + area.height, r.y + r.height);
                area.x = std::min(area.x, r.x);
                area.y = std::min(area.y, r.y);
                area.width = right - area.x;
                area.height = top - area.y;
            }
        // Converted once, after the joining, so all the rectangles are compared in world units.
        const Rect on = canvas->CanvasToScreen(area);
        level["rect"] = { std::lround(on.x), std::lround(on.y), std::lround(on.width), std::lround(on.height) };
    }
    return level;
}

} // namespace tessivo
