/*
 * Drives the alpha of the graphic on the same object, and does nothing when there is none. Opening
 * fades in over 0.3 seconds and the plain fade-out hides at once, while the delayed variant
 * schedules DoFade, which takes 0.3 seconds.
 */
#include "shell/FadeGameObjectAnim.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace tessivo {

namespace {
constexpr float kFadeSeconds = 0.3f;
} // namespace

void FadeGameObjectAnim::DoFadeInAnim()
{
    if (auto* image = Owner().GetComponent<Graphic>()) {
        // Starts from fully transparent, so reopening a screen repeats the whole fade.
        image->SetRenderAlpha(0);
        image->CrossFadeAlpha(1, kFadeSeconds);
    }
}

void FadeGameObjectAnim::DoFadeOutAnim(float)
{
    if (auto* image = Owner().GetComponent<Graphic>()) {
        image->CrossFadeAlpha(0, 0); // stops a running fade-in
        image->SetRenderAlpha(0);
    }
}

void FadeGameObjectAnim::DoFadeOutAnimWithDelay(float delay)
{
    Invoke("DoFade", delay, [this] { DoFade(); });
}

void FadeGameObjectAnim::DoFade()
{
    if (auto* image = Owner().GetComponent<Graphic>())
        image->CrossFadeAlpha(0, kFadeSeconds);
}

const PropertyTable& FadeGameObjectAnim::Properties()
{
    static const PropertyTable none;
    return none;
}

} // namespace tessivo
