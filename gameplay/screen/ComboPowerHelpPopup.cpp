#include "gameplay/screen/ComboPowerHelpPopup.h"

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
constexpr int kAbovePopups = 21; // popups draw at 20
}

const PropertyTable& ComboPowerHelpPopup::Properties()
{
    using P = PropertyOf<ComboPowerHelpPopup>;
    static const PropertyTable table { P::Path("hand", &ComboPowerHelpPopup::m_hand) };
    return table;
}

ComboPowerHelpPopup::ComboPowerHelpPopup() { Action("OnCloseButton", [this] { OnCloseButton(); }); }

void ComboPowerHelpPopup::OnEnable()
{
    ScreenBase::OnEnable();
    if (GameObject* hand = m_hand.Get(Owner()))
        hand->SetActive(false);
}

void ComboPowerHelpPopup::OnDisable()
{
    ScreenBase::OnDisable();
    PutBack();
}

void ComboPowerHelpPopup::SpawnHandAnimation(GameObject& target, bool landscapeOnly)
{
    PutBack();
    // The target needs a canvas and a raycaster of its own (the template gives
    // them); without them it stays below and only the hand shows.
    if (auto* canvas = target.GetComponent<Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kAbovePopups);
        m_lifted = Ref<GameObject>(&target);
    }
    if (GameObject* hand = m_hand.Get(Owner()))
        hand->SetActive(true);
    m_target = Ref<GameObject>(&target);
    m_tap.Kill();
    m_tap = TweenFromTo(0, 1, 0.45f, [this](float t) { m_press = t; }).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    LateUpdate();
}

void ComboPowerHelpPopup::LateUpdate()
{
    // Follows the button, which moves when the screen turns.
    GameObject* hand = m_hand.Get(Owner());
    GameObject* target = m_target.Get();
    if (!hand || !target || !hand->ActiveSelf())
        return;
    auto& rect = RectOf(*hand);
    const Vec2 at = RectOf(*target).WorldPosition();
    // Below the middle the hand comes from above, so that it stays inside the window.
    const bool fromAbove = at.y < RectOf(Owner()).WorldPosition().y;
    rect.SetRotation(fromAbove ? 160.0f : -20.0f);
    rect.SetWorldPosition(at);
    const float reach = 26 - 14 * m_press; // the fingertip taps towards the button's middle
    const Vec2 anchored = rect.AnchoredPosition();
    rect.SetAnchoredPosition({ anchored.x + 0.4f * reach, anchored.y + (fromAbove ? reach : -reach) });
}

void ComboPowerHelpPopup::OnCloseButton()
{
    PutBack();
    if (StackManager* stack = StackManager::Instance(); stack && stack->PeekScreen() == &Owner())
        stack->OnBackButtonPressed(true);
}

void ComboPowerHelpPopup::PutBack()
{
    m_tap.Kill();
    m_target = {};
    if (GameObject* target = m_lifted.Get()) {
        if (auto* canvas = target->GetComponent<Canvas>()) {
            canvas->SetOverrideSorting(false);
            canvas->SetSortingOrder(0);
        }
    }
    m_lifted = {};
}

} // namespace tessivo
