/*
 * Animates the panel's scale with a single tween and has the backdrop, if one is found, fade
 * along. Awake sets the scale to zero, DoScaleUpAnim brings it to 1 and DoScaleDownAnim to 0.3;
 * both kill the running tween first, so the latest call wins.
 */
#include "shell/ScaleGameObjectAnim.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "shell/FadeGameObjectAnim.h"

namespace tessivo {

void ScaleGameObjectAnim::Awake()
{
    if (auto* rect = Owner().GetComponent<RectTransform>())
        rect->SetLocalScale({ 0, 0, 0 });
}

RectTransform* ScaleGameObjectAnim::currentTransform() const { return Owner().GetComponent<RectTransform>(); }

FadeGameObjectAnim* ScaleGameObjectAnim::Backdrop() const
{
    GameObject* parent = Owner().Parent();
    GameObject* backdrop = parent ? parent->Find("BlackBg") : nullptr;
    if (!backdrop && parent && parent->Parent())
        backdrop = parent->Parent()->Find("BlackBg");
    // A BlackBg without the fade component counts as no backdrop, so callers need just one null
    // check.
    return backdrop ? backdrop->GetComponent<FadeGameObjectAnim>() : nullptr;
}

void ScaleGameObjectAnim::DoScaleUpAnim(float delay)
{
    // A close still shrinking the panel of a reopened screen must not fight the pop-up.
    m_tween.Kill();
    m_tween = TweenTo(RectOf(Owner()), "scale", Vec3 { 1, 1, 1 }, 0.3f).SetDelay(delay).SetEase(Ease::OutBack);
    // The delay applies to the panel alone and is not passed on to the backdrop.
    if (auto* backdrop = Backdrop())
        backdrop->DoFadeInAnim();
}

void ScaleGameObjectAnim::DoScaleDownAnim(GameObject&, float delay)
{
    m_tween.Kill();
    // Ends at 0.3, not zero, so this tween alone does not make the panel vanish.
    m_tween = TweenTo(RectOf(Owner()), "scale", Vec3 { 0.3f, 0.3f, 0.3f }, 0.1f).SetDelay(delay).SetEase(Ease::InSine);
    if (auto* backdrop = Backdrop())
        backdrop->DoFadeOutAnim(0);
}

const PropertyTable& ScaleGameObjectAnim::Properties()
{
    static const PropertyTable none;
    return none;
}

} // namespace tessivo
