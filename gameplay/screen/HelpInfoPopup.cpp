/*
 * Shows one tip over the game and keeps the button it speaks of in reach. Once the screen is
 * enabled, SetCurrentHelpDetails stores the tip, sets its text, lifts the target buttons and has
 * the panel place itself; LateUpdate then keeps the hand on the button. Disabling lowers the
 * buttons again and lets Gameplay go on after a bomb or goal tip. The tip number steers text, look
 * and closing, while isButtonClicked tells the back veto that the tip may go.
 */
#include "gameplay/screen/HelpInfoPopup.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/HelpInfoPanel.h"
#include "locale/LocaleManager.h"
#include "profile/UserProfile.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
constexpr int kAbovePopups = 21; // popups draw at 20
constexpr int kLevelUpTip = HelpInfoPopup::LevelUpTip;
constexpr int kGoalTip = HelpInfoPopup::GoalTip;
constexpr int kBombTip = HelpInfoPopup::BombTip;

// Ids are indexed by tip number, 0 to 5. The level-up panel, 6, has no entry, and the bounds check
// keeps it and the starting -1 off the array.
const char* TextOf(int tip)
{
    static const char* const ids[] = { "txtCustomizeHelp", "txtChangeBlockHelp", "txtUndoMoveHelp",
                                       "txtBombPowerHelp", "txtFirePowerHelp",   "txtGoalHelp" };
    return tip >= 0 && tip < 6 ? ids[tip] : "";
}

bool OnHexaBoard()
{
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->thisMode == GameMode::ClassicHexa;
}
} // namespace

HelpInfoPopup* HelpInfoPopup::Instance() { return Locator::Find<HelpInfoPopup>(); }

const PropertyTable& HelpInfoPopup::Properties()
{
    using P = PropertyOf<HelpInfoPopup>;
    static const PropertyTable table { P::Path("text", &HelpInfoPopup::m_text),
                                       P::Path("infoParent", &HelpInfoPopup::m_infoParent),
                                       P::Path("levelUpPanel", &HelpInfoPopup::m_levelUpPanel),
                                       P::Path("hand", &HelpInfoPopup::m_hand),
                                       P::Path("tapCatcher", &HelpInfoPopup::m_tapCatcher),
                                       P::Path("blackBg", &HelpInfoPopup::m_blackBg) };
    return table;
}

HelpInfoPopup::HelpInfoPopup()
{
    Action("OnSkipButton", [this] { OnSkipButton(); });
    ReportState([this] { return DumpState(); }, "HelpInfoPopup");
}

// The same object is registered under its own type and under HelpInfoLink, so a caller that knows
// just the link reaches it too. OnDestroy has to withdraw both.
void HelpInfoPopup::Awake()
{
    // The first live tip is the one its openers reach.
    Locator::ProvideFirst<HelpInfoPopup>(this);
    Locator::ProvideFirst<HelpInfoLink>(this);
}

void HelpInfoPopup::OnDestroy()
{
    Locator::Withdraw<HelpInfoPopup>(this);
    Locator::Withdraw<HelpInfoLink>(this);
}

void HelpInfoPopup::OnEnable()
{
    ScreenBase::OnEnable();
    // Only the goal tip closes on a tap anywhere: the catcher's taps are no press of their own.
    if (auto* catcher = m_tapCatcher.Get(Owner()) ? m_tapCatcher.Get(Owner())->GetComponent<Button>() : nullptr)
        m_connections.Add(catcher->OnClick, [this] { TapOnScreen(); });
    // A change of language while the tip is open rewrites it from the stored id. If the new
    // language has no text for that id, the old words stay.
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) {
        if (Text* text = m_text.Get(Owner()); text && !m_textId.empty())
            if (const LocaleManager* locale = LocaleManager::Instance(); locale && !locale->GetTextFromID(m_textId).empty())
                text->SetText(locale->GetTextFromID(m_textId));
    });
    // The hand stays hidden until SetCurrentHelpDetails decides whether this tip uses it, so that
    // call has to come after the screen is enabled.
    if (GameObject* hand = m_hand.Get(Owner()))
        hand->SetActive(false);
}

void HelpInfoPopup::OnDisable()
{
    ScreenBase::OnDisable();
    // Drops a pending EnableInfoPanel, which would otherwise switch the info panel on after the
    // tip has closed.
    CancelInvoke();
    if (GameObject* hand = m_hand.Get(Owner()))
        hand->SetActive(false);
    // The goal's background is found through m_target, so this has to run before the references
    // are cleared below. A scale of 0 in x and y makes it vanish.
    if (GameObject* target = m_target.Get(); target && currentHelpNo == kGoalTip)
        if (GameObject* background = target->Find("img_HelpBG"))
            RectOf(*background).SetLocalScale({ 0, 0, 1 });
    Lift(m_target.Get(), false);
    Lift(m_landscapeTarget.Get(), false);
    m_target = {};
    m_landscapeTarget = {};
    // Gameplay hears of the end last, when both buttons are lowered and the references are empty,
    // so a follow-up tip that it opens starts from a clean state.
    if (Gameplay* game = Gameplay::Instance()) {
        if (currentHelpNo == kBombTip)
            game->OnBombPowerHelpSkipped();
        if (currentHelpNo == kGoalTip)
            game->CheckForComboPowerHelp();
    }
}

// Turns a button's own sorting on or off. The Canvas and raycaster are added at the first lift and
// then kept, so lifting twice adds nothing; lowering just ends the override and sets the order
// back to 0. A null target and this screen's own object are passed over.
void HelpInfoPopup::Lift(GameObject* target, bool on)
{
    // A lifted button draws and takes taps above this screen.
    if (!target || target == &Owner())
        return;
    auto* canvas = target->GetComponent<Canvas>();
    if (!canvas && on)
        canvas = target->AddComponent<Canvas>();
    if (on && !target->GetComponent<GraphicRaycaster>())
        target->AddComponent<GraphicRaycaster>();
    if (!canvas)
        return;
    canvas->SetOverrideSorting(on);
    canvas->SetSortingOrder(on ? kAbovePopups : 0);
}

// Sets up the tip by number. Either target may be null: then nothing is lifted for it, and without
// a main target the hand starts hidden.
void HelpInfoPopup::SetCurrentHelpDetails(int helpNo, GameObject* target, GameObject* landscapeTarget, bool isHandShow)
{
    currentHelpNo = helpNo;
    m_handShown = isHandShow;
    m_textId = TextOf(helpNo);
    if (Text* text = m_text.Get(Owner()); text && !m_textId.empty())
        if (const LocaleManager* locale = LocaleManager::Instance(); locale && !locale->GetTextFromID(m_textId).empty())
            text->SetText(locale->GetTextFromID(m_textId));
    // On the hexa board the turn and bomb tips may be closed with the back key from the start;
    // elsewhere tip 1 has to be skipped first.
    if ((helpNo == 1 || helpNo == kBombTip) && OnHexaBoard())
        isButtonClicked = true;
    if (helpNo == kGoalTip) {
        if (auto* background = m_blackBg.Get(Owner()) ? m_blackBg.Get(Owner())->GetComponent<Graphic>() : nullptr)
            background->SetColor({ 1, 1, 1, 0.95f });
        // The goal tip has no button to press, so the back veto is released at once.
        isButtonClicked = true;
    }
    if (helpNo == kLevelUpTip) {
        // The level-up panel lets the game below play on.
        if (GameObject* panel = m_levelUpPanel.Get(Owner()))
            panel->SetActive(true);
        if (GameObject* info = m_infoParent.Get(Owner()))
            info->SetActive(false);
        if (GameObject* background = m_blackBg.Get(Owner()))
            background->SetActive(false);
        // The catcher must stop taking taps here, or it would swallow those meant for the game.
        if (GameObject* catcher = m_tapCatcher.Get(Owner()))
            if (auto* image = catcher->GetComponent<Graphic>())
                image->SetRaycastTarget(false);
    }
    m_target = target ? Ref<GameObject>(target) : Ref<GameObject>();
    Lift(target, true);
    m_landscapeTarget = landscapeTarget ? Ref<GameObject>(landscapeTarget) : Ref<GameObject>();
    Lift(landscapeTarget, true);
    if (GameObject* hand = m_hand.Get(Owner()))
        hand->SetActive(isHandShow && target);
    // The panel places itself for the tip once its number is known.
    if (GameObject* info = m_infoParent.Get(Owner()))
        if (auto* panel = info->GetComponent<HelpInfoPanel>()) {
            const OrientationDetector* detector = OrientationDetector::Instance();
            panel->OnOrientationChanged(detector ? detector->currentOrientation : ScreenOrientation::Portrait);
        }
    // Restarts the short wait, so two calls in quick succession leave one pending EnableInfoPanel
    // instead of two.
    CancelInvoke("EnableInfoPanel");
    Invoke("EnableInfoPanel", 0.05, [this] { EnableInfoPanel(); });
    // Puts the hand on its button now, without waiting for the next frame.
    LateUpdate();
}

// Runs 0.05 seconds after the tip is set. It lifts the main target once more, which does no harm
// if it is still lifted, and shows the info panel for tips other than the level-up one.
void HelpInfoPopup::EnableInfoPanel()
{
    Lift(m_target.Get(), true);
    if (GameObject* info = m_infoParent.Get(Owner()))
        info->SetActive(currentHelpNo != kLevelUpTip);
}

void HelpInfoPopup::LateUpdate()
{
    // The hand points at the button of the layout on show.
    GameObject* hand = m_hand.Get(Owner());
    if (!hand || !m_handShown)
        return;
    const OrientationDetector* detector = OrientationDetector::Instance();
    const bool landscape = detector && OrientationDetector::IsLandscape(detector->currentOrientation);
    // Without a landscape target the main one serves both orientations. The choice is made anew on
    // each pass, so the hand changes buttons when the screen is turned.
    GameObject* target = landscape && m_landscapeTarget ? m_landscapeTarget.Get() : m_target.Get();
    hand->SetActive(target != nullptr);
    if (target)
        RectOf(*hand).SetWorldPosition(RectOf(*target).WorldPosition());
}

void HelpInfoPopup::TapOnScreen()
{
    if (currentHelpNo == kGoalTip)
        OnSkipButtonPressed();
}

void HelpInfoPopup::OnSkipButton()
{
    // Has to be set before the stack is asked to go back, since OnBackButton reads it: the undo
    // tip, 2, would otherwise refuse to close.
    isButtonClicked = true;
    // Goes back only if this screen is on top; otherwise the call would close another one.
    if (StackManager* stack = StackManager::Instance(); stack && stack->PeekScreen() == &Owner())
        stack->OnBackButtonPressed(true);
}

// Answers whether the screen may close. Tips 0, 3 and 6 let it go freely; 1, 2 and 4 hold it until
// isButtonClicked is set, and the goal tip sets that flag as it opens.
bool HelpInfoPopup::OnBackButton()
{
    return isButtonClicked || currentHelpNo == 0 || currentHelpNo == kBombTip || currentHelpNo == kLevelUpTip;
}

nlohmann::json HelpInfoPopup::DumpState()
{
    GameObject* hand = m_hand.Get(Owner());
    return { { "tip", currentHelpNo }, { "text", m_textId }, { "hand", hand && hand->ActiveSelf() } };
}

} // namespace tessivo
