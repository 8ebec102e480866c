#include "shell/PopUpTrasitionAnim.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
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
    if (auto* gate = InputController::Instance())
        gate->DisableInput(true);
    UpdateSpawnningScreen(MainContentAnimFrom);
    TransformHight = RectOf(Owner()).GetRect().height;
    if (WhiteImageToStretch && KeyPanel)
        WhiteImageToStretch->SetWorldPosition(KeyPanel->WorldPosition());
}

void PopUpTrasitionAnim::UpdateSpawnningScreen(float desplacement)
{
    if (!MainContent)
        return;
    MainContent->SetOffsetMin({ -desplacement, 0 });
    MainContent->SetOffsetMax({ -desplacement, 0 });
}

void PopUpTrasitionAnim::SpawnAnim()
{
    Ref<PopUpTrasitionAnim> self = this;
    GetScene().Tweens()
        .FromTo<float>(MainContentAnimFrom, 0, delayForMContent, [self](float v) { if (self) self->UpdateSpawnningScreen(v); })
        .SetEase(Ease::Linear)
        .SetTarget(Owner().Id())
        .OnComplete([self] {
            if (!self || !self->WhiteImageToStretch) {
                if (self)
                    self->StartRoutine("IntroAnim", self->IntroAnim());
                return;
            }
            Ref<RectTransform> image = self->WhiteImageToStretch;
            const float half = self->TransformHight * 0.5f;
            const Vec2 size = image->SizeDelta();
            const Vec2 stretched { IsLandscapeLeft() ? (half + size.x) * 2 : size.x, (half + image->AnchoredPosition().y) * 2 };
            self->GetScene().Tweens()
                .To<Vec2>([image] { return image ? image->SizeDelta() : Vec2 {}; },
                    [image](Vec2 v) { if (image) image->SetSizeDelta(v); }, stretched,
                    self->delayForContent)
                .SetDelay(self->BetweenDelay)
                .SetEase(Ease::Linear)
                .SetTarget(self->Owner().Id())
                .OnStart([self] {
                    if (self)
                        self->StartRoutine("IntroAnim", self->IntroAnim());
                });
        });
}

Routine PopUpTrasitionAnim::IntroAnim()
{
    if (TopContentAnim && IsLandscapeLeft()) {
        if (GameObject* landscape = TopContentAnim->Find("weldone_Screen_Anim_SPL_landscape"))
            landscape->SetActive(true);
        if (GameObject* portrait = TopContentAnim->Find("weldone_Screen_Anim_SPL"))
            portrait->SetActive(false);
    }
    co_await Wait::Seconds(0.15);
    if (TopContentAnim)
        TopContentAnim->SetActive(true);
    co_await Wait::Seconds(1);

    TweenManager& tweens = GetScene().Tweens();
    for (auto& entry : AlphaBendList) {
        if (!entry || !entry->ActiveInHierarchy())
            continue;
        if (Ref<CanvasGroup> group = entry->GetComponent<CanvasGroup>())
            tweens.To<float>([group] { return group ? group->Alpha() : 1.0f; }, [group](float a) { if (group) group->SetAlpha(a); }, 1, 0.3f)
                .SetEase(Ease::Linear)
                .SetTarget(entry->Id());
        co_await Wait::Seconds(0.1);
    }
    if (!AlphaBendList.empty())
        co_await Wait::Seconds(0.5);

    auto scaleUp = [&tweens](GameObject& object) {
        Ref<RectTransform> rect = &RectOf(object);
        tweens.To<Vec3>([rect] { return rect ? rect->LocalScale() : Vec3 { 1, 1, 1 }; }, [rect](Vec3 s) { if (rect) rect->SetLocalScale(s); },
                  Vec3 { 1, 1, 1 }, 0.3f)
            .SetEase(Ease::OutBack)
            .SetTarget(object.Id());
    };
    for (auto& entry : WatchVideoBtn) {
        if (entry)
            scaleUp(*entry);
        co_await Wait::Seconds(0.1);
    }
    if (!WatchVideoBtn.empty())
        co_await Wait::Seconds(1.5);
    for (auto& entry : ScaleBendList) {
        if (!entry || !entry->ActiveInHierarchy())
            continue;
        scaleUp(*entry);
        co_await Wait::Seconds(0.1);
    }
    // The gate and the orientation are free again once this short block ends.
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(0.5f);
}

void PopUpTrasitionAnim::DispawnAnim()
{
    if (!Content)
        return;
    Ref<RectTransform> content = Content;
    Ref<PopUpTrasitionAnim> self = this;
    TweenManager& tweens = GetScene().Tweens();
    tweens.To<Vec2>([content] { return content ? content->OffsetMax() : Vec2 {}; }, [content](Vec2 v) { if (content) content->SetOffsetMax(v); },
              Vec2 { 0, -Top }, delayForContent)
        .SetEase(Ease::Linear)
        .SetTarget(Owner().Id());
    tweens.To<Vec2>([content] { return content ? content->OffsetMin() : Vec2 {}; }, [content](Vec2 v) { if (content) content->SetOffsetMin(v); },
              Vec2 { 0, Bottom }, delayForContent)
        .SetEase(Ease::Linear)
        .SetTarget(Owner().Id())
        .OnComplete([self] {
            if (!self || !self->MainContent)
                return;
            Ref<RectTransform> panel = self->MainContent;
            self->GetScene().Tweens()
                .To<float>([panel] { return panel ? panel->AnchoredPosition().x : 0.0f; },
                    [panel](float x) { if (panel) panel->SetAnchoredPosition({ x, panel->AnchoredPosition().y }); },
                    self->MainContentAnimFrom, self->delayForMContent)
                .SetDelay(self->BetweenDelay)
                .SetEase(Ease::Linear)
                .SetTarget(self->Owner().Id());
        });
}

} // namespace tessivo
