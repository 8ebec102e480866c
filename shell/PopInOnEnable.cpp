/*
 * Grows the object to full size, with a slight overshoot, each time it is enabled.
 */
#include "shell/PopInOnEnable.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

void PopInOnEnable::OnEnable()
{
    RectTransform& rect = RectOf(Owner());
    // A scale of 1 or more starts over from 0, while one left at 0.4 grows on from 0.4.
    if (rect.LocalScale().x >= 1)
        rect.SetLocalScale({ 0, 0, 1 });
    TweenTo(rect, "scale", Vec3 { 1, 1, 1 }, duration).SetEase(Ease::OutBack);
}

const PropertyTable& PopInOnEnable::Properties()
{
    using P = PropertyOf<PopInOnEnable>;
    static const PropertyTable table { P::Field("duration", &PopInOnEnable::duration) };
    return table;
}

} // namespace tessivo
