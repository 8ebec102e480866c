/*
 * Runs the tutorial's help screen: a text panel with skip and OK, and a hand that drags a faded
 * copy of a block to its target or taps the rotate button. The Show methods set the step and its
 * text and stop the running show; those with a hand then start their own. DraggingHand_LevelHelp
 * repeats on a timer and builds the copy with its tweens, while LateUpdate puts the hand on
 * m_button if set, otherwise on m_copy. Skipping tells Gameplay first and then asks the stack to
 * close the screen, which OnBackButton has to allow.
 */
#include "gameplay/screen/SliderHelpInfoPopup.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/RectTweens.h"
#include "locale/LocaleManager.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"

#include <cmath>

namespace tessivo {

namespace {
// Multiplies the alpha each graphic already has: an opaque one goes to 0.55, one at 0.5 to 0.275.
constexpr float kGhostAlpha = 0.55f;
constexpr double kDemoPeriod = 6.5;
} // namespace

SliderHelpInfoPopup* SliderHelpInfoPopup::Instance() { return Locator::Find<SliderHelpInfoPopup>(); }

const PropertyTable& SliderHelpInfoPopup::Properties()
{
    using P = PropertyOf<SliderHelpInfoPopup>;
    static const PropertyTable table { P::Path("levelInfoPanel", &SliderHelpInfoPopup::m_panel),
                                       P::Path("text", &SliderHelpInfoPopup::m_text),
                                       P::Path("skip", &SliderHelpInfoPopup::m_skip),
                                       P::Path("ok", &SliderHelpInfoPopup::m_ok),
                                       P::Path("hand", &SliderHelpInfoPopup::m_hand),
                                       P::Path("demo", &SliderHelpInfoPopup::m_demo),
                                       P::Path("panelOverPowers", &SliderHelpInfoPopup::m_overPowers),
                                       P::Path("panelOverBoard", &SliderHelpInfoPopup::m_overBoard) };
    return table;
}

// Registered under two types, the second for whoever passes on taps to a TapOnScreenTarget;
// OnDestroy withdraws both.
void SliderHelpInfoPopup::Awake()
{
    Locator::Provide<SliderHelpInfoPopup>(this);
    Locator::Provide<TapOnScreenTarget>(this);
}

void SliderHelpInfoPopup::OnDestroy()
{
    Locator::Withdraw<SliderHelpInfoPopup>(this);
    Locator::Withdraw<TapOnScreenTarget>(this);
}

// Skip and OK both skip the step; the back key cancels a skip under way by its name.
SliderHelpInfoPopup::SliderHelpInfoPopup() { Action("OnSkipButton", [this] { OnSkipButton(); }); }

void SliderHelpInfoPopup::OnEnable()
{
    ScreenBase::OnEnable();
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) {
        if (!m_currentTag.empty())
            SetText(m_currentTag);
    });
    if (GameObject* hand = m_hand.Get(Owner()))
        hand->SetActive(false);
}

// Stops the show and its timers before Gameplay is told.
void SliderHelpInfoPopup::OnDisable()
{
    ScreenBase::OnDisable();
    ClearDemonstration();
    CancelInvoke();
    Gameplay* game = Gameplay::Instance();
    if (game)
        game->OnTutorialPanelClosed();
    // Read after OnTutorialPanelClosed, so a change made there counts. While tutorial help is
    // still available the orientation stays locked for it.
    if (!game || !game->isTutorialHelpAvailable)
        if (OrientationDetector* detector = OrientationDetector::Instance())
            detector->UnlockOrientation(true);
}

void SliderHelpInfoPopup::SetText(const std::string& id)
{
    // Kept even if no text is found, so that a later change of language can try again. The locale
    // handler passes m_currentTag itself; assigning a string to itself is harmless.
    m_currentTag = id;
    Text* text = m_text.Get(Owner());
    const LocaleManager* locale = LocaleManager::Instance();
    if (text && locale && !locale->GetTextFromID(id).empty())
        text->SetText(locale->GetTextFromID(id));
}

// Copies the place's rectangles for both orientations and applies the current one, so the panel
// also stands right after the screen is turned. Without an OrientationLayout on both objects the
// panel stays where it is.
void SliderHelpInfoPopup::MovePanelTo(Link<GameObject>& placeLink)
{
    GameObject* panel = m_panel.Get(Owner());
    GameObject* place = placeLink.Get(Owner());
    auto* layout = panel ? panel->GetComponent<OrientationLayout>() : nullptr;
    auto* target = place ? place->GetComponent<OrientationLayout>() : nullptr;
    if (!layout || !target)
        return;
    layout->portrait.rect = target->portrait.rect;
    layout->landscape.rect = target->landscape.rect;
    layout->Apply(OrientationLayout::Landscape());
}

// Sets all three on each call, so no button is left over from the step before.
void SliderHelpInfoPopup::ShowPanel(bool panel, bool skip, bool ok)
{
    if (GameObject* p = m_panel.Get(Owner()))
        p->SetActive(panel);
    if (GameObject* s = m_skip.Get(Owner()))
        s->SetActive(skip);
    if (GameObject* o = m_ok.Get(Owner()))
        o->SetActive(ok);
}

// Starts a dragging show. With isGameplayLevelHelp false it is the bomb's, and the step,
// destination and cell passed in are ignored; tutorialLevel keeps its value.
void SliderHelpInfoPopup::ShowHandDragging(GameObject& block, bool isGameplayLevelHelp, int currentTutorialLevel,
                                           GameObject* destination, int targetCell)
{
    if (!isGameplayLevelHelp) {
        // The bomb's: its text, and a copy of the bomb dropped on the board's centre.
        m_bomb = true;
        m_currentTag.clear();
        SetText("txtBombPower_Desc");
        ShowPanel(true, true, false);
        // The button has to be let go before ClearDemonstration, which leaves the hand on while
        // m_button is set.
        m_button = {};
        m_tap.Kill();
        m_block = Ref<GameObject>(&block);
        m_destination = {};
        Gameplay* game = Gameplay::Instance();
        GridManager* board = game ? game->Board() : nullptr;
        m_targetNo = board ? board->Geometry().IndexAt(4, 4) : -1;
        CancelInvoke("DraggingHand_LevelHelp");
        ClearDemonstration();
        m_demoPaused = false;
        // The bomb runs on its own timing: first after 0.5 seconds, then every 5.5.
        InvokeRepeating("DraggingHand_LevelHelp", 0.5, 5.5, [this] { DraggingHand_LevelHelp(); });
        return;
    }
    m_bomb = false;
    tutorialLevel = currentTutorialLevel;
    const int step = currentTutorialLevel;
    // Steps without an id of their own here fall to the first text. Step 7 does too, but its panel
    // is hidden just below.
    SetText(step == 6   ? "txtVexoHelp_6"
            : step == 2 ? "txtVexoHelp_2"
            : step == 3 ? "txtVexoHelp_3"
            : step == 5 ? "txtVexoHelp_5"
                        : "txtVexoHelp_1");
    // The gift block's step shows the hand alone.
    ShowPanel(step != 7, step != 7, false);
    // The square board's steps keep the score and the best in view; the spare slot's step needs the power
    // row, and its board is empty.
    if (step >= 1 && step <= 6)
        MovePanelTo(step == 6 ? m_overBoard : m_overPowers);
    m_button = {};
    m_tap.Kill();
    m_block = Ref<GameObject>(&block);
    // A destination object, the spare slot, takes precedence over targetCell: TargetWorld looks at
    // the cell only when there is no destination.
    m_destination = destination ? Ref<GameObject>(destination) : Ref<GameObject>();
    m_targetNo = targetCell;
    // The steps after a blast wait for it to settle before the first show.
    StartDemonstration(step == 2 || step == 3 ? 5.5f : 1.5f);
}

// Shows the hand tapping the turn button instead of dragging a block.
void SliderHelpInfoPopup::ShowHandOnRotateButton(GameObject& button, int currentTutorialLevel)
{
    tutorialLevel = currentTutorialLevel;
    SetText("txtVexoHelp_4");
    ShowPanel(true, true, false);
    MovePanelTo(m_overPowers);
    CancelInvoke("DraggingHand_LevelHelp");
    ClearDemonstration();
    // With no block, PauseDemonstration and ResumeDemonstration do nothing during this step.
    m_block = {};
    m_button = Ref<GameObject>(&button);
    if (GameObject* hand = m_hand.Get(Owner()))
        hand->SetActive(true);
    // An earlier tap has to end first, or two endless tweens would both write m_press.
    m_tap.Kill();
    // m_press swings from 0 to 1 and back, 0.45 seconds each way, until the tween is killed;
    // LateUpdate turns it into the hand's distance from the button.
    m_tap = TweenFromTo(0, 1, 0.45f, [this](float t) { m_press = t; }).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    LateUpdate();
}

// Text alone, with neither skip nor OK. For steps 8 and 9 a tap on the screen still skips it.
void SliderHelpInfoPopup::ShowGiftBlockTutorialHelp(int levelNo)
{
    tutorialLevel = levelNo;
    CancelInvoke("DraggingHand_LevelHelp");
    ClearDemonstration();
    SetText("txtVexoHelp_7");
    ShowPanel(true, false, false);
}

// Text with both skip and OK, and no dragging show.
void SliderHelpInfoPopup::ShowGiftBlockRewardHelp(int levelNo)
{
    tutorialLevel = levelNo;
    CancelInvoke("DraggingHand_LevelHelp");
    ClearDemonstration();
    SetText("txtVexoHelp_8");
    ShowPanel(true, true, true);
}

void SliderHelpInfoPopup::DisableSkipButton_Level()
{
    if (GameObject* s = m_skip.Get(Owner()))
        s->SetActive(false);
}

// Also takes back the bomb's skip, so the back key no longer reports it to Gameplay.
void SliderHelpInfoPopup::DisableSkipButton()
{
    DisableSkipButton_Level();
    canSkipBombPower = false;
}

// Cancelling by name first keeps a single timer running however often a step is started.
void SliderHelpInfoPopup::StartDemonstration(float firstDelay)
{
    CancelInvoke("DraggingHand_LevelHelp");
    ClearDemonstration();
    m_demoPaused = false;
    InvokeRepeating("DraggingHand_LevelHelp", firstDelay, kDemoPeriod, [this] { DraggingHand_LevelHelp(); });
}

// Stops the show but keeps the block and target, so that ResumeDemonstration can go on with them.
void SliderHelpInfoPopup::PauseDemonstration()
{
    if (!m_block)
        return;
    m_demoPaused = true;
    CancelInvoke("DraggingHand_LevelHelp");
    ClearDemonstration();
}

void SliderHelpInfoPopup::ResumeDemonstration()
{
    // Resumes only after a pause, so a second call cannot start a second timer.
    if (!m_block || !m_demoPaused)
        return;
    m_demoPaused = false;
    // Comes back sooner and repeats faster than the first run; 3.5 seconds still outlast one show
    // of 2.85.
    InvokeRepeating("DraggingHand_LevelHelp", 0.75, 3.5, [this] { DraggingHand_LevelHelp(); });
}

// The world point where the drag ends: the destination object if there is one, else the target
// cell, else a default point when no board exists.
Vec2 SliderHelpInfoPopup::TargetWorld() const
{
    if (GameObject* destination = m_destination.Get())
        return RectOf(*destination).WorldPosition();
    Gameplay* game = Gameplay::Instance();
    GridManager* board = game ? game->Board() : nullptr;
    return board ? board->CellWorldPosition(m_targetNo) : Vec2 {};
}

// Plays one show, from the copy's start to its fade. If the block is gone or hidden it shows
// nothing, and the timer tries again at its next turn.
void SliderHelpInfoPopup::DraggingHand_LevelHelp()
{
    ClearDemonstration();
    GameObject* block = m_block.Get();
    GameObject* layer = m_demo.Get(Owner());
    Gameplay* game = Gameplay::Instance();
    if (!block || !layer || !game || !block->ActiveInHierarchy())
        return;
    // A see-through copy of the block, above the game; it takes no taps.
    GameObject* copy = GetScene().Instantiate(*block, layer, "MovingContent");
    m_copy = Ref<GameObject>(copy);
    // The copy brings the block's handler along; it is switched off so that the copy does not act
    // as a playable block.
    if (auto* handler = copy->GetComponent<BlocksHandler>())
        handler->SetEnabled(false);
    std::vector<Graphic*> graphics;
    copy->GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics) {
        g->SetRaycastTarget(false);
        g->SetAlpha(g->GetColor().a * kGhostAlpha);
    }
    auto& rect = RectOf(*copy);
    // The copy hangs under the demo layer, so world scales are divided by the layer's. A block at
    // 0.5 under a layer at 2 gets 0.25, which again shows as 0.5. The lower bound avoids a
    // division by zero.
    const float layerScale = std::max(1e-4f, RectOf(*layer).LossyScale().x);
    const float from = RectOf(*block).LossyScale().x / layerScale;
    const bool toSpare = m_destination.Get() != nullptr;
    // Into the spare slot the copy shrinks to 55 percent, the bomb keeps its size, and other
    // blocks take the scale of blocks on the board.
    const float to = toSpare ? from * 0.55f : m_bomb ? from : game->BlockScaleOnBoard() / layerScale;
    rect.SetLocalScale({ from, from, 1 });
    rect.SetWorldPosition(RectOf(*block).WorldPosition());
    // The block's first cell lands on the target cell.
    Vec2 end = TargetWorld();
    if (m_bomb) {
        // Where the bomb lands, its blast area lights up for a moment.
        const int centre = m_targetNo;
        // The copy arrives at 0.5 + 0.75 = 1.25 seconds, so the area lights up shortly before.
        // Board and game are looked up when the call runs, and nothing is touched while the player
        // is dragging.
        GetScene().Tweens().DelayedCall(1.0f, [centre] {
            if (Gameplay* g = Gameplay::Instance())
                if (GridManager* b = g->Board(); b && !g->IsDragging())
                    b->OnBombPowerHovereing(centre);
        }).SetTarget(Owner().Id());
        // Puts the light out just after the copy has faded at 2.85 seconds.
        GetScene().Tweens().DelayedCall(2.9f, [] {
            if (Gameplay* g = Gameplay::Instance())
                if (GridManager* b = g->Board(); b && !g->IsDragging())
                    b->DisableBombHovering();
        }).SetTarget(Owner().Id());
    } else if (!toSpare)
        if (GameObject* first = copy->Find("Block_0")) {
            // The end point is for the copy's own origin, so the first cell's offset is taken off
            // at its landing size. With an offset of 100, to at 0.5 and a layer scale of 2, the
            // copy stops 100 short in x and its first cell meets the target.
            const Vec2 offset = RectOf(*first).AnchoredPosition();
            end = { end.x - offset.x * to * layerScale, end.y - offset.y * to * layerScale };
        }
    // Both tweens wait 0.5 seconds at the block; the size is reached at 0.75 seconds and the place
    // at 1.25.
    TweenTo(rect, "scale", Vec3 { to, to, 1 }, 0.25f).SetDelay(0.5f);
    RectTweens::WorldPosition(rect, end, 0.75f).SetDelay(0.5f).SetEase(Ease::Linear);
    if (GameObject* hand = m_hand.Get(Owner())) {
        hand->SetActive(true);
        if (auto* image = hand->GetComponent<Graphic>()) {
            // The hand fades in within 0.15 seconds and is gone at 2.55, the moment the copy
            // starts to fade.
            image->SetAlpha(0);
            TweenTo(*image, "color", image->GetColor().WithAlpha(1), 0.15f);
            TweenTo(*image, "color", image->GetColor().WithAlpha(0), 0.3f).SetDelay(2.25f);
        }
    }
    // It fades once it is there, and the next show starts from the block again.
    for (Graphic* g : graphics)
        TweenTo(*g, "color", g->GetColor().WithAlpha(0), 0.3f).SetDelay(2.55f);
    LateUpdate();
}

void SliderHelpInfoPopup::ClearDemonstration()
{
    if (GameObject* copy = m_copy.Get()) {
        // Hidden as well as destroyed, so that it is out of sight at once.
        copy->SetActive(false);
        copy->Destroy();
    }
    m_copy = {};
    // While the hand points at the turn button it does not belong to the copy and stays on.
    if (!m_button)
        if (GameObject* hand = m_hand.Get(Owner()))
            hand->SetActive(false);
}

void SliderHelpInfoPopup::LateUpdate()
{
    // The hand follows what it points at: the moving copy's first cell or the turn button.
    GameObject* hand = m_hand.Get(Owner());
    if (!hand || !hand->ActiveSelf())
        return;
    auto& rect = RectOf(*hand);
    if (GameObject* button = m_button.Get()) {
        rect.SetRotation(-20.0f);
        rect.SetWorldPosition(RectOf(*button).WorldPosition());
        // The hand's distance from the button goes from 26 at rest to 12 when pressed, so its
        // offset moves between { 10.4, -26 } and { 4.8, -12 }. The world position is set first
        // each time, so the offsets do not add up.
        const float reach = 26 - 14 * m_press;
        const Vec2 at = rect.AnchoredPosition();
        rect.SetAnchoredPosition({ at.x + 0.4f * reach, at.y - reach });
        return;
    }
    GameObject* copy = m_copy.Get();
    GameObject* first = copy ? copy->Find("Block_0") : nullptr;
    // A bomb copy without a "Block_0" child is pointed at as a whole.
    if (!first && m_bomb)
        first = copy;
    // With nothing to point at the hand switches itself off, and this method then returns early
    // until a show turns it on again.
    if (!first) {
        hand->SetActive(false);
        return;
    }
    rect.SetRotation(-20.0f);
    rect.SetWorldPosition(RectOf(*first).WorldPosition());
}

// Ends the step: stops the show, reports to Gameplay and closes the screen if it is on top.
void SliderHelpInfoPopup::OnSkipButton()
{
    CancelInvoke("DraggingHand_LevelHelp");
    ClearDemonstration();
    m_tap.Kill();
    m_button = {};
    Gameplay* game = Gameplay::Instance();
    // Step 5 has its power count reset on a skip, whether or not tutorial help is still available.
    if (game && tutorialLevel == 5)
        game->ResetpowercountonSkipRotate();
    if (game && game->isTutorialHelpAvailable) {
        // Step 9 ends through its own call; other steps take the general skip.
        if (tutorialLevel == 9)
            game->OnGiftRewardHelpDone();
        else
            game->OnTutorialLevelHelpSkipped();
    }
    // Set before going back, since OnBackButton would otherwise refuse and could queue another
    // skip.
    isButtonClicked = true;
    if (StackManager* stack = StackManager::Instance(); stack && stack->PeekScreen() == &Owner())
        stack->OnBackButtonPressed(true);
}

// Returns true when the screen may close. A bomb that can still be skipped is reported once, the
// flag being cleared first; after that a finished skip lets it go.
bool SliderHelpInfoPopup::OnBackButton()
{
    if (canSkipBombPower) {
        canSkipBombPower = false;
        if (Gameplay* game = Gameplay::Instance())
            game->OnBombPowerSkipped();
        return true;
    }
    if (isButtonClicked)
        return true;
    Gameplay* game = Gameplay::Instance();
    // The back key skips a step, but not the gift block's: that one always fits.
    if (game && game->isTutorialHelpAvailable && tutorialLevel != 7) {
        // This press is refused and the skip is queued with no delay, so it runs outside the
        // stack's own call and closes the screen itself. Cancelling first means that two quick
        // presses leave one skip.
        CancelInvoke("OnSkipButton");
        Invoke("OnSkipButton", 0, [this] { OnSkipButton(); });
    }
    return false;
}

// Just steps 8 and 9 go on by a tap anywhere; in other steps a tap on the screen does nothing
// here.
void SliderHelpInfoPopup::TapOnScreen()
{
    if (tutorialLevel == 8 || tutorialLevel == 9)
        OnSkipButtonPressed();
}

// Reports what the player can see: the text id counts only while the panel is visible, and
// "demonstration" is true for the dragged copy as well as for the hand at the turn button.
nlohmann::json SliderHelpInfoPopup::DumpState()
{
    GameObject* panel = m_panel.Get(Owner());
    GameObject* skip = m_skip.Get(Owner());
    return { { "step", tutorialLevel },
             { "bomb", m_bomb },
             { "canSkipBombPower", canSkipBombPower },
             { "text", panel && panel->ActiveInHierarchy() ? m_currentTag : "" },
             { "skip", skip && skip->ActiveInHierarchy() },
             { "demonstration", m_copy.Get() != nullptr || m_button.Get() != nullptr } };
}

} // namespace tessivo
