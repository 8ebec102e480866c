/*
 * Turns the state names of an animator into tweens on two panels and hands control back to
 * Gameplay at the end. OnEnable listens to the Animator on the same object; OnState starts the
 * movement that belongs to the state entered, and the end of closingState leads through
 * ExitFromAnim to Gameplay::DisableAnimation. The tweens run on their own clock of kPanelSeconds,
 * so the animator's states set when a movement starts, not how long it takes.
 */
#include "gameplay/screen/AnimatorController.h"

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screen/Gameplay.h"

namespace tessivo {

namespace {
constexpr float kPanelSeconds = 0.4f; // each in and out state of the panels
constexpr Vec2 kReachBoardAt { 0, 2.98f };
constexpr Vec2 kReachRibbonAt { 0, 99.4f };
} // namespace

const PropertyTable& AnimatorController::Properties()
{
    using P = PropertyOf<AnimatorController>;
    using A = AnimatorController;
    static const PropertyTable table {
        P::Path("achive", &A::m_achive),
        P::Path("reach", &A::m_reach),
        P::Path("reachBoard", &A::m_reachBoard),
        P::Path("reachRibbon", &A::m_reachRibbon),
        P::Field("closingState", &A::closingState),
    };
    return table;
}

// Without an Animator on this object nothing is connected and the panels stay as they are. Both
// handlers capture this, so OnDisable has to drop them; enabling again connects them afresh.
void AnimatorController::OnEnable()
{
    auto* animator = Owner().GetComponent<Animator>();
    if (!animator)
        return;
    m_connections.Add(animator->OnStateEnter, [this](const std::string& state) { OnState(state); });
    m_connections.Add(animator->OnStateEnd, [this](const std::string& state) {
        // closingState is compared when the event fires, so a value set after OnEnable still
        // counts.
        if (state == closingState)
            ExitFromAnim();
    });
}

void AnimatorController::OnDisable() { m_connections.Clear(); }

void AnimatorController::ExitFromAnim()
{
    // Goes through Invoke so that Gameplay acts after the animator has finished sending its
    // OnStateEnd event, not from within it.
    Invoke("DisableAnimation", 0, [this] { DisableAnimation(); });
}

void AnimatorController::DisableAnimation()
{
    if (Gameplay* game = Gameplay::Instance())
        game->DisableAnimation();
}

void AnimatorController::OnState(const std::string& state)
{
    auto grow = [this](GameObject* panel, bool in) {
        if (!panel)
            return;
        // Growing starts from scale 0 in the same call that activates the panel, so it is not
        // drawn at full size first. Shrinking deactivates it only once the tween completes.
        auto& rect = RectOf(*panel);
        if (in) {
            panel->SetActive(true);
            rect.SetLocalScale({ 0, 0, 1 });
            TweenTo(rect, "scale", Vec3 { 1, 1, 1 }, kPanelSeconds).SetEase(Ease::OutBack);
            return;
        }
        // The panel may be destroyed during the 0.4 seconds, so the callback holds a Ref and
        // checks it instead of keeping the raw pointer.
        Ref<GameObject> ref(panel);
        TweenTo(rect, "scale", Vec3 { 0, 0, 1 }, kPanelSeconds).SetEase(Ease::InBack).OnComplete([ref] {
            if (GameObject* p = ref.Get())
                p->SetActive(false);
        });
    };
    GameObject* achive = m_achive.Get(Owner());
    GameObject* reach = m_reach.Get(Owner());
    if (state == "Start") {
        for (GameObject* panel : { achive, reach })
            if (panel)
                panel->SetActive(false);
    } else if (state == "Achive_In") {
        grow(achive, true);
    } else if (state == "Achive_Out") {
        grow(achive, false);
    } else if (state == "Reach_In") {
        grow(reach, true);
        // The ribbon drops onto the board as it grows.
        if (GameObject* board = m_reachBoard.Get(Owner()))
            RectOf(*board).SetAnchoredPosition(kReachBoardAt);
        if (GameObject* ribbon = m_reachRibbon.Get(Owner())) {
            auto& rect = RectOf(*ribbon);
            // Starts 60 units above its resting place, at y 159.4, and falls to 99.4 in the time
            // the panel takes to grow.
            rect.SetAnchoredPosition({ kReachRibbonAt.x, kReachRibbonAt.y + 60 });
            TweenTo(rect, "anchoredPosition", kReachRibbonAt, kPanelSeconds).SetEase(Ease::OutBounce);
        }
    } else if (state == "Reach_Out") {
        grow(reach, false);
    }
}

} // namespace tessivo
