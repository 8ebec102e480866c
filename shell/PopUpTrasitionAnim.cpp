/*
 * Slides a screen in, reveals its parts one after another and slides it out again. OnEnable puts
 * the panel off to the side and blocks input; SpawnAnim then moves it in and starts IntroAnim,
 * which shows the headline and the three lists before it releases the gate. The flag m_holdingGate
 * tells OnDisable whether a block is still to be ended. DispawnAnim reuses the slide distance that
 * OnEnable chose.
 */
#include "shell/PopUpTrasitionAnim.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "shell/InputController.h"

namespace tessivo {

// A desktop window has one landscape, and it is the left one.
bool PopUpTrasitionAnim::IsLandscapeLeft() { return OrientationLayout::Landscape(); }

void PopUpTrasitionAnim::OnEnable()
{
    MainContentAnimFrom = IsLandscapeLeft() ? 2000 : 1000;
    HoldGate();
    UpdateSpawnningScreen(MainContentAnimFrom);
    TransformHight = RectOf(Owner()).GetRect().height;
    RectTransform* white = WhiteImageToStretch.Get(Owner());
    if (RectTransform* key = KeyPanel.Get(Owner()); white && key)
        white->SetWorldPosition(key->WorldPosition());
}

void PopUpTrasitionAnim::OnDisable()
{
    if (m_holdingGate)
        ReleaseGate(); // gone before its sequence ended: nothing else would open the gate
}

// The gate closes with the orientation for at most the whole sequence, so a
// screen that never starts it (or a clock that stops) does not lock the player out.
void PopUpTrasitionAnim::HoldGate()
{
    m_holdingGate = true;
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(LongestHold());
}

// The gate and the orientation are free again once a short block ends.
void PopUpTrasitionAnim::ReleaseGate()
{
    m_holdingGate = false;
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(0.5f);
}

float PopUpTrasitionAnim::LongestHold() const
{
    const auto staged = [](std::size_t n) { return 0.4f * static_cast<float>(n); };
    constexpr float kSlack = 1;
    return delayForMContent + BetweenDelay + delayForContent + 0.15f + 1 + staged(AlphaBendList.size()) + 0.5f +
        staged(WatchVideoBtn.size()) + 1.5f + staged(ScaleBendList.size()) + 0.5f + kSlack;
}

void PopUpTrasitionAnim::UpdateSpawnningScreen(float desplacement)
{
    if (RectTransform* panel = MainContent.Get(Owner())) {
        // Equal offsets move the panel without resizing it: 2000 puts it 2000 units to the left, 0
        // puts it in place.
        panel->SetOffsetMin({ -desplacement, 0 });
        panel->SetOffsetMax({ -desplacement, 0 });
    }
}

void PopUpTrasitionAnim::SpawnAnim()
{
    HoldGate(); // the sequence starts now: its full time from here
    // Every tween here is this component's, so `this` is there when their callbacks run.
    TweenFromTo(MainContentAnimFrom, 0, delayForMContent, [this](float v) { UpdateSpawnningScreen(v); })
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            RectTransform* image = WhiteImageToStretch.Get(Owner());
            // Without the image there is no stretch to start the intro, so it starts here;
            // otherwise the parts would stay hidden.
            if (!image) {
                StartRoutine("IntroAnim", IntroAnim());
                return;
            }
            const float half = TransformHight * 0.5f;
            const Vec2 size = image->SizeDelta();
            // Doubling suits an image that grows equally to both sides. With a height of 1000, a
            // width of 100 and y at -200, landscape gives (500 + 100) * 2 = 1200 wide and (500 -
            // 200) * 2 = 600 high; portrait keeps the width of 100.
            const Vec2 stretched { IsLandscapeLeft() ? (half + size.x) * 2 : size.x, (half + image->AnchoredPosition().y) * 2 };
            TweenTo(*image, "sizeDelta", stretched, delayForContent)
                .SetDelay(BetweenDelay)
                .SetEase(Ease::Linear)
                .OnStart([this] { StartRoutine("IntroAnim", IntroAnim()); });
        });
}

Routine PopUpTrasitionAnim::IntroAnim()
{
    GameObject* headline = TopContentAnim.Get(Owner());
    // The variant is picked before the headline is switched on below, so the portrait one does not
    // show first.
    if (headline && IsLandscapeLeft()) {
        if (GameObject* landscape = headline->Find("weldone_Screen_Anim_SPL_landscape"))
            landscape->SetActive(true);
        if (GameObject* portrait = headline->Find("weldone_Screen_Anim_SPL"))
            portrait->SetActive(false);
    }
    co_await Wait::Seconds(0.15);
    if (GameObject* h = TopContentAnim.Get(Owner()))
        h->SetActive(true);
    co_await Wait::Seconds(1);

    for (auto& link : AlphaBendList) {
        GameObject* entry = link.Get(Owner());
        if (!entry || !entry->ActiveInHierarchy())
            continue;
        if (auto* group = entry->GetComponent<CanvasGroup>())
            TweenTo(*group, "alpha", 1.0f, 0.3f).SetEase(Ease::Linear);
        // Skipped entries take no step, so three visible ones with a group start fading at 0, 0.1
        // and 0.2 s.
        co_await Wait::Seconds(0.1);
    }
    if (!AlphaBendList.empty())
        co_await Wait::Seconds(0.5);

    const auto scaleUp = [this](GameObject& object) { TweenTo(RectOf(object), "scale", Vec3 { 1, 1, 1 }, 0.3f).SetEase(Ease::OutBack); };
    for (auto& link : WatchVideoBtn) {
        if (GameObject* entry = link.Get(Owner()))
            scaleUp(*entry);
        // A missing button still takes its step here, unlike in the other two lists.
        co_await Wait::Seconds(0.1);
    }
    if (!WatchVideoBtn.empty())
        co_await Wait::Seconds(1.5);
    for (auto& link : ScaleBendList) {
        GameObject* entry = link.Get(Owner());
        if (!entry || !entry->ActiveInHierarchy())
            continue;
        scaleUp(*entry);
        co_await Wait::Seconds(0.1);
    }
    // The last scale tween may still have 0.2 s to run, which the 0.5 s block covers.
    ReleaseGate();
}

void PopUpTrasitionAnim::DispawnAnim()
{
    RectTransform* content = Content.Get(Owner());
    if (!content)
        return;
    TweenTo(*content, "offsetMax", Vec2 { 0, -Top }, delayForContent).SetEase(Ease::Linear);
    // Both tweens last delayForContent, so the end of this one stands for both.
    TweenTo(*content, "offsetMin", Vec2 { 0, Bottom }, delayForContent).SetEase(Ease::Linear).OnComplete([this] {
        RectTransform* panel = MainContent.Get(Owner());
        if (!panel)
            return;
        // The sign is opposite to the one used for the entry, so the panel leaves on the other
        // side.
        const Vec2 out { MainContentAnimFrom, panel->AnchoredPosition().y };
        TweenTo(*panel, "anchoredPosition", out, delayForMContent).SetDelay(BetweenDelay).SetEase(Ease::Linear);
    });
}

const PropertyTable& PopUpTrasitionAnim::Properties()
{
    using P = PropertyOf<PopUpTrasitionAnim>;
    using A = PopUpTrasitionAnim;
    static const PropertyTable table {
        P::Path("MainContent", &A::MainContent),
        P::Field("delayForMContent", &A::delayForMContent),
        P::Path("Content", &A::Content),
        P::Path("KeyPanel", &A::KeyPanel),
        P::Path("WhiteImageToStretch", &A::WhiteImageToStretch),
        P::Field("Top", &A::Top),
        P::Field("Bottom", &A::Bottom),
        P::Field("delayForContent", &A::delayForContent),
        P::Field("BetweenDelay", &A::BetweenDelay),
        P::Path("TopContentAnim", &A::TopContentAnim),
        P::PathList("AlphaBend", &A::AlphaBendList),
        P::PathList("WatchVideoBtn", &A::WatchVideoBtn),
        P::PathList("ScaleBend", &A::ScaleBendList),
    };
    return table;
}

} // namespace tessivo
