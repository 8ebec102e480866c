#include "gameplay/screen/ComboPowerHelpPopup.h"

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
constexpr int kAbovePopups = 21; // popups draw at 20
}

const PropertyTable& ComboPowerHelpPopup::Properties()
{
    using P = PropertyOf<ComboPowerHelpPopup>;
    static const PropertyTable table { P::Path("hand", &ComboPowerHelpPopup::m_hand),
                                       P::Path("close", &ComboPowerHelpPopup::m_close) };
    return table;
}

void ComboPowerHelpPopup::OnEnable()
{
    if (GameObject* close = m_close.Get(Owner()))
        if (auto* button = close->GetComponent<Button>())
            m_connections.Add(button->OnClick, [this] { OnCloseButtonPressed(); });
    if (GameObject* hand = m_hand.Get(Owner()))
        hand->SetActive(false);
}

void ComboPowerHelpPopup::OnDisable()
{
    m_connections.Clear();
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
    GameObject* hand = m_hand.Get(Owner());
    if (!hand)
        return;
    hand->SetActive(true);
    auto& rect = RectOf(*hand);
    // The fingertip (the hand's pivot) rests just off the button's centre and taps it.
    rect.SetWorldPosition(RectOf(target).WorldPosition());
    const Vec2 at = rect.AnchoredPosition();
    rect.SetAnchoredPosition({ at.x + 14, at.y - 18 });
    m_tap.Kill();
    m_tap = TweenTo(rect, "anchoredPosition", Vec2 { at.x + 4, at.y - 6 }, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void ComboPowerHelpPopup::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", [this] { OnCloseButton(); }, 0.5f, ButtonPair::Sound::Close);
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
    if (GameObject* target = m_lifted.Get()) {
        if (auto* canvas = target->GetComponent<Canvas>()) {
            canvas->SetOverrideSorting(false);
            canvas->SetSortingOrder(0);
        }
    }
    m_lifted = {};
}

} // namespace tessivo
